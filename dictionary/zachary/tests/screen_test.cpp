// The Zachary screen and help conversions: prompts split from image
// lines, prompts paired with fields, a screen memo into items, a browse
// memo into columns, and help texts that name a help file.
#include "dictionary/zachary/screen.h"
#include "dictionary/source/tests/reader_fixture.h"
#include "dictionary/zachary/schema.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

struct ProximityCase {
    ZcSay say;
    int getRow;
    int getCol;
    bool expected;
};

TEST(ZcProximity, PromptLabelsAFieldThatFollowsWithinTwoColumns) {
    const ProximityCase cases[] = {
        {{3, 10, "Full name"}, 3, 20, true},   // end 19, gap 1
        {{3, 10, "Fullnam"}, 3, 20, false},    // end 17, gap 3
        {{3, 10, "Full nam"}, 3, 20, true},    // end 18, gap 2
        {{2, 10, "Full name"}, 3, 20, false},  // another row
        {{3, 10, "Full name"}, 3, 12, true},   // starts inside the prompt
        {{3, 0, ""}, 3, 1, false},             // the prompt ends at 0
        {{3, 0, "A"}, 3, 0, false},            // the field at column 0
    };
    for (const ProximityCase& c : cases) {
        const ZcGet get{" ", c.getRow, c.getCol, "F", ""};
        EXPECT_EQ(ZCPROXIMITY(c.say, get), c.expected) << c.say.text << " " << c.getRow << "," << c.getCol;
    }
}

TEST(ZcLine2Says, FiveBlanksSeparatePromptsShorterGapsDoNot) {
    const std::pair<std::string, std::vector<ZcSay>> cases[] = {
        {"Name     Address", {{0, 0, "Name"}, {0, 9, "Address"}}},
        {"  A    B", {{0, 2, "A    B"}}},
        {"x     y      z", {{0, 0, "x"}, {0, 6, "y"}, {0, 13, "z"}}},
        {"", {}},
    };
    for (const auto& [line, expected] : cases) {
        std::vector<ZcSay> says;
        ZCLINE2SAYS(line, says, 1);
        EXPECT_EQ(says, expected) << '"' << line << '"';
    }
    std::vector<ZcSay> says = {{9, 9, "kept"}};
    ZCLINE2SAYS("Row", says, 5);
    EXPECT_EQ(says, (std::vector<ZcSay>{{9, 9, "kept"}, {4, 0, "Row"}}));
}

// A SCRDEF table with the screen fields of procedure CUSTEDIT and the
// browse fields of file CUST, both of program CUSTAPP.
class ZcScreen : public kxtest::GddTest {
protected:
    void SetUp() override {
        GddTest::SetUp();
        dir.mkdir("ZAC");
        db = GDZCDATABASE();
        db->PATH(Usual("T:\\ZAC\\"));
        const TableSpecPtr spec = db->TABLEGET(Usual("SCRDEF"));
        ASSERT_TRUE(spec->CREATE());
        scrdef = spec->NETUSE();
        ASSERT_TRUE(scrdef && scrdef->USED());
        const std::tuple<const char*, int, const char*> rows[] = {
            {"CUSTEDIT", 1, "CUSTNO"}, {"CUSTEDIT", 2, "NAME"}, {"CUST", 1, "CUSTNO"},
            {"CUST", 2, "NAME"},       {"CUST", 3, "CITY"},
        };
        for (const auto& [proc, number, field] : rows)
            kxtest::appendValues(*scrdef, {{"PROGRAM", Usual("CUSTAPP")},
                                           {"FGPROC", Usual(proc)},
                                           {"FFLDNUM", Usual(kx::Number(number, 3, 0))},
                                           {"FFIELDNAME", Usual(field)}});
        scrdef->REINDEX();
        scrdef->SETINDEX();
        // Away from order SCRDEF1: the conversions choose it themselves.
        scrdef->SETORDER(Usual("SCRDEF2"));
    }
    void TearDown() override {
        scrdef->server().close();
        GddTest::TearDown();
    }
    std::shared_ptr<S_DATABASE> db;
    DbServerPtr scrdef;
};

std::string memo(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST_F(ZcScreen, ScreenMemoBecomesLabelledFieldsButtonsAndPrompts) {
    const std::string screen = memo({
        "ZFIELD  1   001001",  // lines 1 to 5 are the screen's settings
        "S2",
        "S3",
        "S4",
        "S5",
        "ZFIELD  1   002012",
        "ZFIELD  2   003020",
        "ZFIELD  9   004010",  // no such field in SCRDEF
        "ZMOUSEEXIT       010005",
        "ZMOUSEHELP       010015",
        "ZOTHER directive",
        "Customer screen",
        "",
        "   Number:",
        "          Full name",
        "Name     Address",
        "Last line is not part of the image",
    });
    const std::vector<ZcItem> items = ZCSCR2SAYGETS(screen, "CUSTAPP ", "CUSTEDIT", *scrdef);
    const std::vector<ZcItem> expected = {
        {"SAYGET", {2, 3, "Number:"}, {" ", 2, 12, "CUSTNO", ""}},
        {"SAYGET", {3, 10, "Full name"}, {" ", 3, 20, "NAME", ""}},
        {"GET", {}, {"P", 10, 5, "", "Exit"}},
        {"GET", {}, {"P", 10, 15, "", "HELP"}},
        {"SAY", {0, 0, "Customer screen"}, {}},
        {"SAY", {4, 0, "Name"}, {}},
        {"SAY", {4, 9, "Address"}, {}},
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(scrdef->server().indexOrd(), 1);
}

TEST_F(ZcScreen, MemoOfFewerThanSixLinesGivesNoItems) {
    EXPECT_TRUE(
        ZCSCR2SAYGETS(memo({"ZFIELD  1   002012", "a", "b", "Name", "x"}), "CUSTAPP ", "CUSTEDIT", *scrdef).empty());
    EXPECT_TRUE(ZCSCR2SAYGETS("", "CUSTAPP ", "CUSTEDIT", *scrdef).empty());
}

TEST_F(ZcScreen, BrowseColumnsAreTheKnownFieldsInsideTheScrollingRegion) {
    const std::string browse = memo({
        "ZFIELD  1   005002",
        "ZFIELD  3   012002",  // below the region
        "ZFIELD  9   006002",  // not in SCRDEF
        "ZFIELD  2   004040",  // on the region's top row and right column
        "ZFIELD  3   005041",  // right of the region
        "ZVSCROLL 01   010040",
        "ZVSCROLL 04   010040",  // replaces the first
        "Customer list",
    });
    EXPECT_EQ(ZCSCR2COLS(browse, "CUSTAPP ", "CUST    ", *scrdef),
              (std::vector<std::string>{"CUSTNO    ", "NAME      "}));
    EXPECT_TRUE(ZCSCR2COLS(memo({"ZFIELD  1   005002", "Customer list"}), "CUSTAPP ", "CUST    ", *scrdef).empty());
    EXPECT_TRUE(ZCSCR2COLS(memo({"ZVSCROLL 04   010040"}), "CUSTAPP ", "CUST    ", *scrdef).empty());
}

class ZcHelp : public kxtest::GddTest {};

TEST_F(ZcHelp, HelpFileNameIsReplacedByTheFileOfTheDictionaryDirectory) {
    dir.mkdir("ZAC");
    dir.write("ZAC/CUST.HLP", "From the file\r\n");
    dir.write("OUTSIDE.HLP", "Not the dictionary's\r\n");
    const std::pair<std::string, std::string> cases[] = {
        {"CUST.HLP", "From the file\r\n"},
        {"cust.hlp\r\n", "From the file\r\n"},  // any case; the memo's line end is no part of the name
        {".HLP", ".HLP"},
        {"   .HLP", "   .HLP"},
        {"MISSING.HLP", "MISSING.HLP"},
        {"Plain help text", "Plain help text"},
        {"ABCDEFGHIJKL.HLP", "ABCDEFGHIJKL.HLP"},  // ".HLP" beyond the first twelve characters
        {"..\\OUTSIDE.HLP", "..\\OUTSIDE.HLP"},
        {"", ""},
    };
    for (const auto& [help, expected] : cases) EXPECT_EQ(ZCHELP2STR(help, "T:\\ZAC\\"), expected) << help;
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

// Memos no Zachary screen has: the conversions give some items or none,
// and end.
TEST_F(ZcScreen, StrangeMemosEndWithoutFault) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 37) % 256);
    const std::string strange[] = {
        binary,
        std::string(70000, 'Z'),
        std::string(70000, '\n'),
        memo(std::vector<std::string>(2000, "ZFIELDabcdefghijklmnop")),
        memo(std::vector<std::string>(2000, "ZVSCROLL xx   yyyzzz")),
        memo({"1", "2", "3", "4", "5", "ZMOUSE", "ZFIELD", "\t\t\tA     \t     B", std::string(500, ' ') + "x", "e"}),
        std::string("\0\0\0ZFIELD  1   002012\0", 22),
    };
    for (const std::string& screen : strange) {
        ZCSCR2SAYGETS(screen, "CUSTAPP ", "CUSTEDIT", *scrdef);
        ZCSCR2COLS(screen, "CUSTAPP ", "CUST    ", *scrdef);
    }
    SUCCEED();
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

TEST(ZcMemoLines, SameLinesAsMemoLineOneByOne) {
    const std::string exact(81, 'x');
    // clang-format off
    const std::string memos[] = {
        "",
        "one\r\ntwo\r\n",
        exact + "\r\nnext",                             // a full line, then its line end
        std::string(80, 'y') + " \r\nafter",            // wrapped at the blank before the line end
        "word " + std::string(90, 'w') + " tail\r\n\r\n",
        "soft\x8d\nreturn and\ttabs\t\tin\r\nit",
        std::string(200, 'z'),
        "\r\n\r\n\r\n",
        "no line end at all",
    };
    // clang-format on
    for (const std::string& memo : memos) {
        for (int width : {81, 79}) {
            std::vector<std::string> expected;
            for (int n = 1; n <= kx::MLCount(memo, width); ++n) expected.push_back(kx::MemoLine(memo, width, n));
            EXPECT_EQ(zcMemoLines(memo, width), expected) << width << ": " << memo;
        }
    }
}

}  // namespace
}  // namespace korvex
