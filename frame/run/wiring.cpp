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
class KEPTGDD : public RUNGDD {
public:
    void SETPATH(const std::string& directory) override { KEPT()->PATH(kx::Usual(directory)); }
    int CHECKTABLEEXIST() override { return KEPT()->CHECKTABLEEXIST(); }
    void CLOSE() override { KEPT()->CLOSE(); }
    std::vector<std::string> FILES() override { return KEPT()->FILELIST(); }

private:
    static S_DATABASEPTR KEPT() { return GDGDDATABASE(std::string()); }
};

}  // namespace

void INSTALLRUNSTEPS() {
    // The repository import and its checks.
    INSTALLREPOSSTEPS(RUNSTEPS());
    // The GDD description: built anew with the driver when one is passed.
    RUNSTEPS().GDGDDATABASE = [](const std::optional<std::string>& driver) -> RUNGDD& {
        if (driver) GDGDDATABASE(std::string(*driver));
        static KEPTGDD kept;
        return kept;
    };
    RUNSTEPS().DDCONVERTALL = [](kx::gui::Window& owner, const DDCONVERTARGS& a) {
        DDCONVERTALL(owner, a.DICTPATH, a.OUTPUTPATH, a.GDDPATH, a.FORMAT, a.DICTPREFIX, a.MENUPREFIX, a.GDDSTATE,
                     a.SOURCEPATH);
    };
    // The source translation.
    RUNSTEPS().CONVERTALL = [](kx::gui::Window& owner, const std::string& source, const std::string& include,
                               const std::string& output) { CONVERTALL(&owner, source, include, output); };
}

void REGISTERDATASOURCES() {
    if (!KXDSLIST().empty()) return;
    for (const GDDATASOURCEPTR& source : GDDSOURCELIST()) KXDSLISTADD(source);
}

}  // namespace korvex
