// The steps of a run that lie in other subsystems, as the run controller
// calls them.
//
// The run controller calls the dictionary conversion, the source
// translation, the repository import with its checks, and the GDD
// description through this table. installRunSteps() (wiring.cpp) puts the
// subsystems' functions in it; tests put fakes in with RunStepsGuard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

// What the run controller needs of the GDD database description that
// GDGDDATABASE keeps for the whole program.
class RunGdd {
public:
    virtual ~RunGdd() = default;
    // The PATH assignment: the directory of the GDD files, ending in "\".
    virtual void setPath(const std::string& directory) = 0;
    // 1 when every GDD table exists there, 0 when none does, -1 for some.
    virtual int CHECKTABLEEXIST() = 0;
    // Closes whatever GDD tables are open.
    virtual void CLOSE() = 0;
    // The GDD's files at its directory (tables, memos and indexes).
    virtual std::vector<std::string> files() { return {}; }
};

// The eight values the dictionary conversion receives, in their order.
struct DdConvertArgs {
    std::string dictPath;    // dictionary directory text
    std::string outputPath;  // output directory text
    std::string gddPath;     // GDD location text (may be empty)
    int format = 0;          // input format number
    std::string dictPrefix;  // Orvane Qarn dictionary prefix
    std::string menuPrefix;  // Orvane Qarn menu prefix
    int gddState = 0;        // 0 none, 1 all, -1 some GDD tables exist
    std::string sourcePath;  // where the Orvane Qarn menu file may lie instead
};

struct LaterSteps {
    // Returns normally, or ends the run through the fatal stop.
    std::function<void(kx::gui::Window& owner, const DdConvertArgs& args)> DDCONVERTALL;
    std::function<void(kx::gui::Window& owner, const std::string& source, const std::string& include,
                       const std::string& output)>
        CONVERTALL;
    // True when it opened the repository, whether the import then worked
    // or not. Catches its own fatal stops.
    std::function<bool(kx::gui::Window& owner, const std::string& output, const std::string& base_aef)> REPOSIMPORT;
    std::function<bool()> ISVORUNNING;
    // The full path of a base application export file; "" when not found.
    std::function<std::string(const std::string& base_aef)> REPOSAEFFILE;
    std::function<bool(const std::string& aef_path)> REPOSISAEF;
    // The GDD description: built anew with the driver when one is passed,
    // else the one kept.
    std::function<RunGdd&(const std::optional<std::string>& driver)> GDGDDATABASE;
};

// The table in force.
LaterSteps& runSteps();

// Fills the table with the subsystems' functions. Called once by the
// program before the first dialog opens.
void installRunSteps();

// Replaces the table for its lifetime (tests).
class RunStepsGuard {
public:
    explicit RunStepsGuard(LaterSteps steps);
    ~RunStepsGuard();
    RunStepsGuard(const RunStepsGuard&) = delete;
    RunStepsGuard& operator=(const RunStepsGuard&) = delete;

private:
    LaterSteps saved_;
};

// The entries of the table in force, called.
void callDdConvertAll(kx::gui::Window& owner, const DdConvertArgs& args);
void callConvertAll(kx::gui::Window& owner, const std::string& source, const std::string& include,
                    const std::string& output);
bool callReposImport(kx::gui::Window& owner, const std::string& output, const std::string& base_aef);
bool ISVORUNNING();
std::string REPOSAEFFILE(const std::string& base_aef);
bool REPOSISAEF(const std::string& aef_path);
RunGdd& GDGDDATABASE(const std::optional<std::string>& driver = std::nullopt);

}  // namespace korvex
