// The menu generator: a GDD with nested sub-menus, a sub-menu without
// items, menus that are no roots (named by an item of a missing menu,
// naming themselves) and a menu without items, against the golden
// modules; a method of its own for each item of a name met before; the
// report lines, module list and progress lines; a sub-menu cycle written
// as an empty pop-up; quoted prompts; the item and class names.
#include "generator/tests/gen_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Row = kxtest::GddRow;

Row MENU(const char* id, const char* name) {
    return {"DDMENUS", {{"MENU_ID", id}, {"AP_ID", "00001"}, {"MENU_NAME", name}}};
}
Row item(const char* id, const char* menu, int order, const char* prompt, const char* submenu, const char* block) {
    return {"DDMITEMS",
            {{"MI_ID", id},
             {"MENU_ID", menu},
             {"MI_ORDER", order},
             {"MI_PROMPT", prompt},
             {"MI_MENU_ID", submenu},
             {"MI_BLOCK", block}}};
}

// Roots in MENU_ID order: MAIN, SIDE BAR, EMPTY. FILES and REPORTS are
// sub-menus of MAIN, ORPHAN is named by an item of a menu that does not
// exist, LOOP names itself. Items are appended out of MI_ORDER.
std::vector<Row> menuGdd() {
    return {
        MENU("00005", "SIDE BAR"),
        MENU("00001", "MAIN"),
        MENU("00002", "FILES"),
        MENU("00003", "REPORTS"),
        MENU("00004", "ORPHAN"),
        MENU("00006", "LOOP"),
        MENU("00007", "EMPTY"),
        item("00001", "00001", 2, "&Help", "", "ShowHelp()"),
        item("00002", "00001", 1, "&File", "00002", ""),
        item("00003", "00001", 3, "E&xit Now", "", "{|oW| oW:EndWindow()}"),
        item("00004", "00002", 3, "&Close", "", "CloseFile()"),
        item("00005", "00002", 1, "&Open", "", "  {|| OpenFile()}  "),
        item("00006", "00002", 2, "&Reports", "00003", ""),
        item("00007", "00003", 1, "&Print Report", "", ""),
        item("00008", "00003", 2, "&Close", "", "CloseReport()"),
        item("00009", "00004", 1, "Lost", "", "Lost()"),
        item("00010", "00009", 1, "Ghost", "00004", ""),
        item("00011", "00005", 1, "&Go", "", "   Go()"),
        item("00012", "00005", 2, "&More", "00008", ""),
        item("00014", "00005", 3, "E&xit Now", "", "Quit()"),
        item("00013", "00006", 1, "Again", "00006", ""),
    };
}

class Menus : public kxtest::GenTest {};
class MenuModules : public kxtest::GenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MenuModules, RootMenusGiveTheGoldenModules) {
    open(menuGdd(), GetParam());
    EXPECT_EQ(
        stopOf([&] { WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES")); }),
        "");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* module : {"MENU1.PRG", "MENU2.PRG", "MENU3.PRG"}) {
        const std::string golden = kxtest::golden(std::string("gen_menu/") + module);
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(out(module), golden) << module;
    }
    EXPECT_EQ(files("OUT").count("MENU4.PRG"), 0u);
    EXPECT_EQ(menuItemIdCounter(), 1011);

    // The Close of FILES, after that of REPORTS, and the Exit_Now of SIDE
    // BAR, after that of MAIN, keep their actions under methods of their
    // own.
    const char* const renamed = " - menu item of the same name as an earlier one: its action is written as method ";
    EXPECT_THAT(report(), ElementsAre("MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
                                      std::string("Close (in MAIN_MENU)") + renamed + "Close_2",
                                      "SIDEBAR_MENU menu has been written to T:\\OUT\\MENU2.PRG",
                                      std::string("Exit_Now (in SIDEBAR_MENU)") + renamed + "Exit_Now_2",
                                      "EMPTY_MENU menu has been written to T:\\OUT\\MENU3.PRG"));
    const auto& modules = MODLIST();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].path, "T:\\OUT\\MENU1.PRG");
    EXPECT_EQ(modules[0].name, "MAIN_MENU Menu");
    EXPECT_EQ(modules[2].name, "EMPTY_MENU Menu");
    EXPECT_THAT(log(), ElementsAre("\tWriting menus...", "\tWriting menu MAIN...", "\tWriting menu SIDE BAR...",
                                   "\tWriting menu EMPTY..."));
}

INSTANTIATE_TEST_SUITE_P(Drivers, MenuModules, ::testing::Values("DBFNTX", "DBFCDX"));

TEST_F(Menus, MenusWithoutRowsWriteNothingButTheirLine) {
    open({});
    EXPECT_EQ(
        stopOf([&] { WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES")); }),
        "");
    EXPECT_THAT(log(), ElementsAre("\tWriting menus..."));
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_EQ(files("OUT").count("MENU1.PRG"), 0u);
}

// Items of one name in one menu: each keeps its action, its identifier
// and its method; a name already taken by the numbering is passed over.
TEST_F(Menus, ItemsOfOneNameInOneMenuEachCallTheirOwnMethod) {
    open({MENU("00001", "MAIN"), item("00001", "00001", 1, "&Close", "", "CloseA()"),
          item("00002", "00001", 2, "Close 2", "", "CloseB()"), item("00003", "00001", 3, "C&lose", "", "CloseC()")});
    EXPECT_EQ(
        stopOf([&] { WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES")); }),
        "");
    EXPECT_THAT(
        kxtest::crlfLines(out("MENU1.PRG")),
        ElementsAre("Define IDA_MAIN_MENU := \"MAIN_MENU\"", "Define IDM_MAIN_MENU := \"MAIN_MENU\"",
                    "Define IDM_MAIN_MENU_Close_ID := 1000", "Define IDM_MAIN_MENU_Close_2_ID := 1001",
                    "Define IDM_MAIN_MENU_Close_3_ID := 1002", "RESOURCE IDM_MAIN_MENU MENU", "Begin",
                    "\tMENUITEM \"&Close\", IDM_MAIN_MENU_Close_ID", "\tMENUITEM \"Close 2\", IDM_MAIN_MENU_Close_2_ID",
                    "\tMENUITEM \"C&lose\", IDM_MAIN_MENU_Close_3_ID", "End", "CLASS MAIN_MENU INHERIT Menu",
                    "METHOD Init(oOwner) CLASS MAIN_MENU", "\tsuper:Init(ResourceID{IDM_MAIN_MENU})",
                    "\tself:RegisterItem(IDM_MAIN_MENU_Close_ID,;",
                    "\t\tHyperLabel{#Close,\t\"&Close\",\t,\t,},self:Handle(), 0)",
                    "\tself:RegisterItem(IDM_MAIN_MENU_Close_2_ID,;",
                    "\t\tHyperLabel{#Close_2,\t\"Close 2\",\t,\t,},self:Handle(), 1)",
                    "\tself:RegisterItem(IDM_MAIN_MENU_Close_3_ID,;",
                    "\t\tHyperLabel{#Close_3,\t\"C&lose\",\t,\t,},self:Handle(), 2)",
                    "METHOD Close CLASS StandardShellWindow", "CloseA()", "METHOD Close_2 CLASS StandardShellWindow",
                    "CloseB()", "METHOD Close_3 CLASS StandardShellWindow", "CloseC()"));
    EXPECT_THAT(report(), ElementsAre("MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
                                      "Close (in MAIN_MENU) - menu item of the same name as an earlier one: its "
                                      "action is written as method Close_3"));
}

// A sub-menu that leads back to a menu above it stands as an empty pop-up;
// the menus after it are written too.
TEST_F(Menus, SubMenuLeadingBackToAnAncestorIsAnEmptyPopUp) {
    // MAIN opens A, A opens B, B opens A again.
    open({MENU("00001", "MAIN"), MENU("00002", "A"), MENU("00003", "B"), MENU("00004", "OTHER"),
          item("00001", "00001", 1, "To A", "00002", ""), item("00002", "00002", 1, "To B", "00003", ""),
          item("00003", "00003", 1, "Back", "00002", ""), item("00004", "00003", 2, "Stay", "", "Stay()"),
          item("00005", "00004", 1, "Go", "", "Go()")});
    EXPECT_EQ(
        stopOf([&] { WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES")); }),
        "");
    EXPECT_THAT(
        kxtest::crlfLines(out("MENU1.PRG")),
        ElementsAre("Define IDA_MAIN_MENU := \"MAIN_MENU\"", "Define IDM_MAIN_MENU := \"MAIN_MENU\"",
                    "Define IDM_MAIN_MENU_To_A_ID := 1000", "Define IDM_MAIN_MENU_To_A_To_B_ID := 1001",
                    "Define IDM_MAIN_MENU_To_A_To_B_Back_ID := 1002", "Define IDM_MAIN_MENU_To_A_To_B_Stay_ID := 1003",
                    "RESOURCE IDM_MAIN_MENU MENU", "Begin", "\tPOPUP \"To_A\"", "\tBEGIN", "\t\tPOPUP \"To_B\"",
                    "\t\tBEGIN", "\t\t\tPOPUP \"Back\"", "\t\t\tBEGIN", "\t\t\tEND",
                    "\t\t\tMENUITEM \"Stay\", IDM_MAIN_MENU_To_A_To_B_Stay_ID", "\t\tEND", "\tEND", "End",
                    "CLASS MAIN_MENU INHERIT Menu", "METHOD Init(oOwner) CLASS MAIN_MENU",
                    "\tsuper:Init(ResourceID{IDM_MAIN_MENU})", "\tself:RegisterItem(IDM_MAIN_MENU_To_A_ID,;",
                    "\t\tHyperLabel{#To_A,\t\"To A\",\t,\t,},self:Handle(), 0)",
                    "\tself:RegisterItem(IDM_MAIN_MENU_To_A_To_B_ID,;", "\t\tHyperLabel{#To_B,\t\"To B\",\t,\t,})",
                    "\tself:RegisterItem(IDM_MAIN_MENU_To_A_To_B_Back_ID,;", "\t\tHyperLabel{#Back,\t\"Back\",\t,\t,})",
                    "\tself:RegisterItem(IDM_MAIN_MENU_To_A_To_B_Stay_ID,;", "\t\tHyperLabel{#Stay,\t\"Stay\",\t,\t,})",
                    "METHOD Stay CLASS StandardShellWindow", "Stay()"));
    EXPECT_THAT(report(), ElementsAre("MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
                                      "Back (in MAIN_MENU) - opens menu A again, a menu the item lies within: "
                                      "written as an empty pop-up",
                                      "OTHER_MENU menu has been written to T:\\OUT\\MENU2.PRG"));
    EXPECT_EQ(MODLIST().size(), 2u);
    EXPECT_EQ(menuItemIdCounter(), 1005);
}

TEST_F(Menus, QuotesInPromptsTakeTheLiteralQuoting) {
    open({MENU("00001", "Q"), item("00001", "00001", 1, "Say \"Hi\"", "00002", ""),
          item("00002", "00002", 1, "It's \"it\"", "", "")});
    EXPECT_EQ(
        stopOf([&] { WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES")); }),
        "");
    const auto lines = kxtest::crlfLines(out("MENU1.PRG"));
    EXPECT_THAT(lines, Contains("\tPOPUP 'Say_\"Hi\"'"));
    EXPECT_THAT(lines, Contains("\t\tMENUITEM [It's \"it\"], IDM_Q_MENU_Say_\"Hi\"_It's_\"it\"_ID"));
}

TEST(MenuNames, ClassAndItemNames) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case items[] = {
        {"&Print Report", "Print_Report"},
        {"  E&xit  ", "Exit"},
        {"Save &As  Copy", "Save_As__Copy"},
        {"&&Both", "Both"},
        {"", ""},
    };
    for (const Case& c : items) EXPECT_EQ(MENUITEMNAME(c.text), c.name) << c.text;
    const Case menus[] = {
        {"MAIN", "MAIN_MENU"},
        {"SIDE BAR       ", "SIDEBAR_MENU"},
        {" A B ", "AB_MENU"},
    };
    for (const Case& c : menus) EXPECT_EQ(MENUNAME(c.text), c.name) << c.text;
}

}  // namespace
}  // namespace korvex
