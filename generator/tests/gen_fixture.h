// Set-up of the menu, form, data-window and help generator tests: the
// shared generator fixture, a GDD built from the test's own rows and left
// open as the conversion driver hands it to the generators, the
// program-wide identifier counters at their start values, and a fatal stop
// caught and answered as its text.
#pragma once

#include "generator/gen_dwin.h"
#include "generator/gen_form.h"
#include "generator/gen_help.h"
#include "generator/gen_menu.h"
#include "generator/tests/generator_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

class GenTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        // The counters live as long as the program: each test starts them
        // where a fresh program would.
        menuItemIdCounter() = 1000;
        formControlIdCounter() = 100;
        dwinControlIdCounter() = 2000;
        helpTitleCounter() = 1;
        helpContextCounter() = 1;
    }

    // Builds the GDD in T:\GDD\ and opens it with its indexes.
    void open(const std::vector<GddRow>& rows, const std::string& driver = "DBFNTX") {
        buildGdd(driver, "T:\\GDD\\", rows);
        gdd = GDGDDATABASE(driver);
        gdd->PATH(kx::Usual("T:\\GDD\\"));
        gdd->NETUSE();
        gdd->SETINDEX();
    }
    S_DBSERVER& server(const char* alias) { return *gdd->TABLEGET(kx::Usual(alias))->DATASERVER; }

    // Runs the step inside a recovery frame, as the driver does; the text
    // of its fatal stop, "" when it ran through.
    static std::string stopOf(const std::function<void()>& step) {
        std::string stop;
        kx::recover(step, [&](const kx::FatalStop& s) { stop = s.message(); });
        return stop;
    }

    DatabasePtr gdd;
};

}  // namespace kxtest
