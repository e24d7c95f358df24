// The repository entries of the run controller's table of a run's steps.
#include "frame/run/repos.h"
#include "frame/run/steps.h"

namespace korvex {

void installReposSteps(LaterSteps& steps) {
    steps.ISVORUNNING = [] { return repos::ISVORUNNING(); };
    steps.REPOSAEFFILE = [](const std::string& base) { return repos::REPOSAEFFILE(base); };
    steps.REPOSISAEF = [](const std::string& path) { return repos::REPOSISAEF(path); };
    steps.REPOSIMPORT = [](kx::gui::Window& owner, const std::string& output, const std::string& base) {
        return repos::REPOSIMPORT(owner, output, base);
    };
}

}  // namespace korvex
