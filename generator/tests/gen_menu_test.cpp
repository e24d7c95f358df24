// The menu generator: a GDD with nested sub-menus, a sub-menu without
// items, menus that are no roots (named by an item of a missing menu,
// naming themselves) and a menu without items, against the golden
// modules; one shell window method per item name; the report lines,
// module list and progress lines; a sub-menu cycle; quoted prompts; the
// item and class names.
#include "generator/tests/gen_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Row = testing::GDDROW;

Row MENU(const char* id, const char* name) {
    return {"DDMENUS", {{"MENU_ID", id}, {"AP_ID", "00001"}, {"MENU_NAME", name}}};
}
Row ITEM(const char* id, const char* menu, int order, const char* prompt, const char* submenu, const char* block) {
    return {"DDMITEMS", {{"MI_ID", id}, {"MENU_ID", menu}, {"MI_ORDER", order}, {"MI_PROMPT", prompt},
                         {"MI_MENU_ID", submenu}, {"MI_BLOCK", block}}};
}

// Roots in MENU_ID order: MAIN, SIDE BAR, EMPTY. FILES and REPORTS are
// sub-menus of MAIN, ORPHAN is named by an item of a menu that does not
// exist, LOOP names itself. Items are appended out of MI_ORDER.
std::vector<Row> MENUGDD() {
    return {
        MENU("00005", "SIDE BAR"),
        MENU("00001", "MAIN"),
        MENU("00002", "FILES"),
        MENU("00003", "REPORTS"),
        MENU("00004", "ORPHAN"),
        MENU("00006", "LOOP"),
        MENU("00007", "EMPTY"),
        ITEM("00001", "00001", 2, "&Help", "", "ShowHelp()"),
        ITEM("00002", "00001", 1, "&File", "00002", ""),
        ITEM("00003", "00001", 3, "E&xit Now", "", "{|oW| oW:EndWindow()}"),
        ITEM("00004", "00002", 3, "&Close", "", "CloseFile()"),
        ITEM("00005", "00002", 1, "&Open", "", "  {|| OpenFile()}  "),
        ITEM("00006", "00002", 2, "&Reports", "00003", ""),
        ITEM("00007", "00003", 1, "&Print Report", "", ""),
        ITEM("00008", "00003", 2, "&Close", "", "CloseReport()"),
        ITEM("00009", "00004", 1, "Lost", "", "Lost()"),
        ITEM("00010", "00009", 1, "Ghost", "00004", ""),
        ITEM("00011", "00005", 1, "&Go", "", "   Go()"),
        ITEM("00012", "00005", 2, "&More", "00008", ""),
        ITEM("00014", "00005", 3, "E&xit Now", "", "Quit()"),
        ITEM("00013", "00006", 1, "Again", "00006", ""),
    };
}

class Menus : public testing::GenTest {};
class MenuModules : public testing::GenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MenuModules, RootMenusGiveTheGoldenModules) {
    open(MENUGDD(), GetParam());
    EXPECT_EQ(stopOf([&] {
                  WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES"));
              }),
              "");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* module : {"MENU1.PRG", "MENU2.PRG", "MENU3.PRG"}) {
        const std::string golden = testing::GOLDEN(std::string("gen_menu/") + module);
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(out(module), golden) << module;
    }
    EXPECT_EQ(files("OUT").count("MENU4.PRG"), 0u);
    EXPECT_EQ(MENUITEMIDCOUNTER(), 1011);

    // One shell window method per name: Close of FILES and Exit_Now of SIDE
    // BAR call those written before them.
    const char* const shared = " - menu item of the same name as an earlier one: it calls that item's method, "
                               "its own action is not written";
    EXPECT_THAT(report(), ElementsAre("MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
                                      std::string("Close (in MAIN_MENU)") + shared,
                                      "SIDEBAR_MENU menu has been written to T:\\OUT\\MENU2.PRG",
                                      std::string("Exit_Now (in SIDEBAR_MENU)") + shared,
                                      "EMPTY_MENU menu has been written to T:\\OUT\\MENU3.PRG"));
    const auto& modules = MODLIST();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].PATH, "T:\\OUT\\MENU1.PRG");
    EXPECT_EQ(modules[0].NAME, "MAIN_MENU Menu");
    EXPECT_EQ(modules[2].NAME, "EMPTY_MENU Menu");
    EXPECT_THAT(log(), ElementsAre("\tWriting menus...", "\tWriting menu MAIN...", "\tWriting menu SIDE BAR...",
                                   "\tWriting menu EMPTY..."));
}

INSTANTIATE_TEST_SUITE_P(Drivers, MenuModules, ::testing::Values("DBFNTX", "DBFCDX"));

TEST_F(Menus, MenusWithoutRowsWriteNothingButTheirLine) {
    open({});
    EXPECT_EQ(stopOf([&] {
                  WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES"));
              }),
              "");
    EXPECT_THAT(log(), ElementsAre("\tWriting menus..."));
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_EQ(files("OUT").count("MENU1.PRG"), 0u);
}

TEST_F(Menus, SubMenuLeadingBackToAnAncestorStopsBeforeTheModule) {
    // MAIN opens A, A opens B, B opens A again.
    open({MENU("00001", "MAIN"), MENU("00002", "A"), MENU("00003", "B"), ITEM("00001", "00001", 1, "To A", "00002", ""),
          ITEM("00002", "00002", 1, "To B", "00003", ""), ITEM("00003", "00003", 1, "Back", "00002", "")});
    const std::string stop = stopOf([&] {
        WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES"));
    });
    EXPECT_EQ(stop, "Menu MAIN_MENU cannot be written: its item Back opens menu 00002 again, a menu the item lies "
                    "within");
    EXPECT_EQ(files("OUT").count("MENU1.PRG"), 0u);
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_EQ(MENUITEMIDCOUNTER(), 1000);
}

TEST_F(Menus, QuotesInPromptsTakeTheLiteralQuoting) {
    open({MENU("00001", "Q"), ITEM("00001", "00001", 1, "Say \"Hi\"", "00002", ""),
          ITEM("00002", "00002", 1, "It's \"it\"", "", "")});
    EXPECT_EQ(stopOf([&] {
                  WRITEALLMENUS(owner, "T:\\OUT\\", server("DDMENUS"), server("DDMITEMS"), server("DDTABLES"));
              }),
              "");
    const auto lines = testing::CRLFLINES(out("MENU1.PRG"));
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
