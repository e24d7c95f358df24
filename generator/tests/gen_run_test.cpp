// The menu, form, data-window and help generators inside a dictionary
// conversion run: their modules follow the table modules in the module
// list, a second run while the program stays open continues every
// program-wide counter, and a module that cannot be created stops the run
// with nothing of it reported.
#include "generator/dd_convert.h"
#include "generator/tests/gen_fixture.h"
#include "platform/dos/disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace korvex {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Row = kxtest::GddRow;

// One of each: a table, a menu with an item, a form with a field, a
// browse with a column, a help topic without name or title.
std::vector<Row> runGdd() {
    return {
        {"DDTABLES",
         {{"TB_ID", "00001"},
          {"DB_ID", "00001"},
          {"TB_ALIAS", "ITEMS"},
          {"TB_FILE", "ITEMS.DBF"},
          {"TB_DESC", "Stock items"},
          {"TB_DRIVER", "DBFNTX"}}},
        {"DDMENUS", {{"MENU_ID", "00001"}, {"AP_ID", "00001"}, {"MENU_NAME", "MAIN"}}},
        {"DDMITEMS", {{"MI_ID", "00001"}, {"MENU_ID", "00001"}, {"MI_ORDER", 1}, {"MI_PROMPT", "&Quit"}}},
        {"DDFORMS", {{"FORM_ID", "00001"}, {"TB_ID", "00001"}, {"FORM_NAME", "ITEM"}, {"FORM_TITLE", "Item"}}},
        {"DDFCONTS",
         {{"FC_ID", "00001"},
          {"FORM_ID", "00001"},
          {"FC_ORDER", 1},
          {"FIELD_NAME", "CODE"},
          {"FC_GROW", 1},
          {"FC_GCOL", 1}}},
        {"DDBROWSE", {{"BR_ID", "00001"}, {"TB_ID", "00001"}, {"BR_NAME", "ITEMS"}}},
        {"DDBCOLS", {{"BC_ID", "00001"}, {"BR_ID", "00001"}, {"BC_ORDER", 1}, {"FIELD_NAME", "CODE"}}},
        {"DDHELP", {{"HELP_ID", "00001"}, {"HELP_TXT", "Help"}}},
    };
}

class GeneratorRun : public kxtest::GenTest {
protected:
    void SetUp() override {
        GenTest::SetUp();
        dir.mkdir("PROG");  // no kxhelp.pif
        kx::dos::setProgramDirectory("T:\\PROG\\");
    }
    void TearDown() override {
        kx::dos::setProgramDirectory("");
        GenTest::TearDown();
    }
    std::string run() {
        return stopOf([&] { DDCONVERTALL(owner, "T:\\GDD", "T:\\OUT", "", gddFormat(), "", "", 1, ""); });
    }
    std::vector<std::string> lines(const std::string& name) const { return kxtest::crlfLines(out(name)); }
};

TEST_F(GeneratorRun, ModulesFollowTheTablesAndASecondRunContinuesTheCounters) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", runGdd());
    GDGDDATABASE("DBFNTX");

    for (int runNumber = 1; runNumber <= 2; ++runNumber) {
        SCOPED_TRACE(runNumber);
        MODLISTRESET();
        EXPECT_EQ(run(), "");
        const auto& modules = MODLIST();
        ASSERT_EQ(modules.size(), 4u);
        EXPECT_EQ(modules[0].name, "Stock items Table");
        EXPECT_EQ(modules[1].name, "MAIN_MENU Menu");
        EXPECT_EQ(modules[1].path, "T:\\OUT\\MENU1.PRG");
        EXPECT_EQ(modules[2].name, "ITEM1_FORM Form");
        EXPECT_EQ(modules[3].name, "ITEMS_DWIN DataWindow");

        const int step = runNumber - 1;
        EXPECT_THAT(lines("MENU1.PRG"), Contains("Define IDM_MAIN_MENU_Quit_ID := " + std::to_string(1000 + step)));
        EXPECT_THAT(lines("FORM1.PRG"), Contains("STATIC DEFINE ITEM1_FORM_CODE := " + std::to_string(100 + step)));
        // A column takes two numbers: its edit control and its prompt.
        EXPECT_THAT(lines("DWIN1.PRG"),
                    Contains("STATIC DEFINE ITEMS_DWIN_CODE := " + std::to_string(2000 + 2 * step)));
        EXPECT_THAT(lines("CONTENTS.RTF"), Contains("{\\uldb Title " + std::to_string(runNumber) + "}{\\v Context" +
                                                    std::to_string(runNumber) + "}\\par"));
    }
    const auto log = this->log();
    EXPECT_THAT(log, Contains("T:\\PROG\\kxhelp.pif PIF file not found"));
    EXPECT_THAT(log, Contains("Help file must be compiled manually"));
    EXPECT_THAT(log, Contains("Data dictionary conversion complete."));
}

TEST_F(GeneratorRun, ModuleThatCannotBeCreatedStopsTheGeneratorBeforeItReports) {
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {
        {"menus",
         [this] {
             WRITEALLMENUS(owner, "T:\\MISSING\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES"));
         },
         "T:\\MISSING\\MENU1.PRG"},
        {"forms",
         [this] {
             WRITEALLFORMS(owner, "T:\\MISSING\\", server("DDFORMS"), server("DDFCONTS"), server("DDTABLES"));
         },
         "T:\\MISSING\\FORM1.PRG"},
        {"data windows",
         [this] {
             WRITEALLDWINS(owner, "T:\\MISSING\\", server("DDBROWSE"), server("DDBCOLS"), server("DDTABLES"),
                           server("DDFIELDS"), server("DDFSPECS"));
         },
         "T:\\MISSING\\DWIN1.PRG"},
        {"help", [this] { WRITEHELP(owner, "T:\\MISSING\\", server("DDHELP")); },
         "T:\\MISSING\\CONTENTS.RTF"},
    };
    // clang-format on
    open(runGdd());
    for (const Case& c : cases) {
        EXPECT_EQ(stopOf([&] { c.write(); }), std::string("Error (-1) creating ") + c.file) << c.name;
    }
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_THAT(report(), IsEmpty());
}

}  // namespace
}  // namespace korvex
