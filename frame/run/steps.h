// The later steps of a run, as the run controller calls them.
//
// The run controller calls the dictionary conversion, the source
// translation, the repository import with its checks, and the GDD
// description through this table. Each subsystem fills in its entry in
// INSTALLRUNSTEPS() (wiring.cpp); an entry left empty means that step is
// not part of this build yet, and a run that needs it stops cleanly with a
// message saying so (STEPUNAVAILABLE). Tests put fakes into the table with
// RUNSTEPSGUARD.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

// What the run controller needs of the GDD database description that
// GDGDDATABASE keeps for the whole program.
class RUNGDD {
public:
    virtual ~RUNGDD() = default;
    // The PATH assignment: the directory of the GDD files, ending in "\".
    virtual void SETPATH(const std::string& directory) = 0;
    // 1 when every GDD table exists there, 0 when none does, -1 for some.
    virtual int CHECKTABLEEXIST() = 0;
    // Closes whatever GDD tables are open.
    virtual void CLOSE() = 0;
    // The GDD's files at its directory (tables, memos and indexes).
    virtual std::vector<std::string> FILES() { return {}; }
};

// The eight values the dictionary conversion receives, in their order.
struct DDCONVERTARGS {
    std::string DICTPATH;    // dictionary directory text
    std::string OUTPUTPATH;  // output directory text
    std::string GDDPATH;     // GDD location text (may be empty)
    int FORMAT = 0;          // input format number
    std::string DICTPREFIX;  // Orvane Qarn dictionary prefix
    std::string MENUPREFIX;  // Orvane Qarn menu prefix
    int GDDSTATE = 0;        // 0 none, 1 all, -1 some GDD tables exist
    std::string SOURCEPATH;  // where the Orvane Qarn menu file may lie instead
};

struct LATERSTEPS {
    // Returns normally, or ends the run through the fatal stop.
    std::function<void(kx::gui::Window& owner, const DDCONVERTARGS& args)> DDCONVERTALL;
    std::function<void(kx::gui::Window& owner, const std::string& source, const std::string& include,
                       const std::string& output)>
        CONVERTALL;
    // True when it opened the repository, whether the import then worked
    // or not. Catches its own fatal stops.
    std::function<bool(kx::gui::Window& owner, const std::string& output, const std::string& base_aef)>
        REPOSIMPORT;
    std::function<bool()> ISVORUNNING;
    // The full path of a base application export file; "" when not found.
    std::function<std::string(const std::string& base_aef)> REPOSAEFFILE;
    std::function<bool(const std::string& aef_path)> REPOSISAEF;
    // The GDD description: built anew with the driver when one is passed,
    // else the one kept. Never null.
    std::function<RUNGDD*(const std::optional<std::string>& driver)> GDGDDATABASE;
};

// The table in force.
LATERSTEPS& RUNSTEPS();

// Fills the table with the steps this build has. Called once by the
// program before the first dialog opens.
void INSTALLRUNSTEPS();

// Replaces the table for its lifetime (tests).
class RUNSTEPSGUARD {
public:
    explicit RUNSTEPSGUARD(LATERSTEPS steps);
    ~RUNSTEPSGUARD();
    RUNSTEPSGUARD(const RUNSTEPSGUARD&) = delete;
    RUNSTEPSGUARD& operator=(const RUNSTEPSGUARD&) = delete;

private:
    LATERSTEPS saved_;
};

// A step this build does not have yet; what() is the text for the user.
class STEPUNAVAILABLE : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entries, called with the availability check: an empty entry throws
// STEPUNAVAILABLE naming what is missing.
void CALLDDCONVERTALL(kx::gui::Window& owner, const DDCONVERTARGS& args);
void CALLCONVERTALL(kx::gui::Window& owner, const std::string& source, const std::string& include,
                    const std::string& output);
bool CALLREPOSIMPORT(kx::gui::Window& owner, const std::string& output, const std::string& base_aef);
bool ISVORUNNING();
std::string REPOSAEFFILE(const std::string& base_aef);
bool REPOSISAEF(const std::string& aef_path);
RUNGDD& GDGDDATABASE(const std::optional<std::string>& driver = std::nullopt);
// Whether the GDD description is part of this build.
bool GDDAVAILABLE();

}  // namespace korvex
