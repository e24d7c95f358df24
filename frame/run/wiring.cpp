// Where the subsystems plug into the frame: their functions into the table
// of a run's steps, the dictionary sources into the data-source list.
#include "frame/run/wiring.h"

#include "dictionary/formats.h"
#include "dictionary/gdd/database.h"
#include "frame/run/repos.h"
#include "frame/run/steps.h"
#include "frame/services/datasources.h"
#include "generator/dd_convert.h"
#include "translator/driver.h"

#include <memory>
#include <string>

namespace korvex {
namespace {

// The run controller's view of the GDD description that the dictionary
// keeps for the whole program run.
class KeptGdd : public RunGdd {
public:
    void setPath(const std::string& directory) override { kept()->PATH(kx::Usual(directory)); }
    int CHECKTABLEEXIST() override { return kept()->CHECKTABLEEXIST(); }
    void CLOSE() override { kept()->CLOSE(); }
    std::vector<std::string> files() override { return kept()->FILELIST(); }

private:
    static DatabasePtr kept() { return GDGDDATABASE(std::string()); }
};

}  // namespace

void installRunSteps() {
    // The repository import and its checks.
    installReposSteps(runSteps());
    // The GDD description: built anew with the driver when one is passed.
    runSteps().GDGDDATABASE = [](const std::optional<std::string>& driver) -> RunGdd& {
        if (driver) GDGDDATABASE(std::string(*driver));
        static KeptGdd kept;
        return kept;
    };
    runSteps().DDCONVERTALL = [](kx::gui::Window& owner, const DdConvertArgs& a) {
        DDCONVERTALL(owner, a.dictPath, a.outputPath, a.gddPath, a.format, a.dictPrefix, a.menuPrefix, a.gddState,
                     a.sourcePath);
    };
    // The source translation.
    runSteps().CONVERTALL = [](kx::gui::Window& owner, const std::string& source, const std::string& include,
                               const std::string& output) { CONVERTALL(&owner, source, include, output); };
}

void registerDataSources() {
    if (!KXDSLIST().empty()) return;
    for (const GdDataSourcePtr& source : gddSourceList()) KXDSLISTADD(source);
}

}  // namespace korvex
