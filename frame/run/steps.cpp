// The table of a run's steps and the calls through it.
#include "frame/run/steps.h"

#include <utility>

namespace korvex {
namespace {

// Sends each step of a run to its entry in this one table, shared by the whole program. The
// entries start empty, and calling an empty std::function throws std::bad_function_call, so the
// table must be filled before the first step. The entry is looked up at each call, so a swapped
// table counts from the next call on.
LaterSteps steps;

}  // namespace

LaterSteps& runSteps() { return steps; }

// std::exchange puts the replacement in force and hands the former table to saved_. Nested guards
// must end in reverse order, or an outer table comes back too early.
RunStepsGuard::RunStepsGuard(LaterSteps replacement) : saved_(std::exchange(steps, std::move(replacement))) {}
RunStepsGuard::~RunStepsGuard() { steps = std::move(saved_); }

void callDdConvertAll(kx::gui::Window& owner, const DdConvertArgs& args) { steps.DDCONVERTALL(owner, args); }

void callConvertAll(kx::gui::Window& owner, const std::string& source, const std::string& include,
                    const std::string& output) {
    steps.CONVERTALL(owner, source, include, output);
}

bool callReposImport(kx::gui::Window& owner, const std::string& output, const std::string& base_aef) {
    return steps.REPOSIMPORT(owner, output, base_aef);
}

bool ISVORUNNING() { return steps.ISVORUNNING(); }

std::string REPOSAEFFILE(const std::string& base_aef) { return steps.REPOSAEFFILE(base_aef); }

bool REPOSISAEF(const std::string& aef_path) { return steps.REPOSISAEF(aef_path); }

RunGdd& GDGDDATABASE(const std::optional<std::string>& driver) { return steps.GDGDDATABASE(driver); }

}  // namespace korvex
