// The index memo of an Orvane Qarn table read back as index rows, and the
// small array and text functions the parser is made of.
#include "dictionary/orvane/indexmemo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

GdoqIndexRow row(std::string name, std::string key) {
    GdoqIndexRow r;
    r.name = std::move(name);
    r.key = std::move(key);
    return r;
}

TEST(GdoqIndexMemo, EveryAttributeOfOneIndex) {
    const std::string memo =
        "1|NAME|CUSTNO  \r\n1|TAGNAME|CUST1\r\n1|EXT|.NTX\r\n1|KEY|UPPER(CUSTNO)\r\n1|CUE|By number\r\n"
        "1|PIC|@!\r\n1|TYPE|C\r\n1|UNIQUE|.T.\r\n1|DESCEND|.T.\r\n1|HIDDEN|.T.\r\n1|FOR|!DELETED()\r\n"
        "1|WHILE|.T.\r\n1|REMAKE|.T.\r\n1|ISMULTI|.T.\r\n";
    GdoqIndexRow want{"CUSTNO", "CUST1", ".NTX", "UPPER(CUSTNO)", "By number", "@!", "C",
                      true,     true,    true,   "!DELETED()",    ".T.",       true, true};
    EXPECT_THAT(GDOQIMEMOTOARR(memo), ElementsAre(want));
}

// Memos that describe no index, and the lines that do not count.
TEST(GdoqIndexMemo, MemosWithoutIndexes) {
    for (const char* memo : {"", "   ", "\r\n  \r\n\r\n", "0|NAME|X", "-1|KEY|A", "X|NAME|Y", "1", "1|",
                             "just some text", "1.5|NAME|X", "1000|NAME|X"}) {
        EXPECT_THAT(GDOQIMEMOTOARR(memo), IsEmpty()) << "'" << memo << "'";
    }
}

// Each case is a memo and the rows it gives, written as {NAME, KEY}.
TEST(GdoqIndexMemo, LinesIntoRows) {
    struct Case {
        const char* what;
        std::string memo;
        std::vector<GdoqIndexRow> rows;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"indexes in any order, lines of one index apart", "2|NAME|B\r\n1|NAME|A\r\n2|KEY|KB\r\n1|KEY|KA\r\n",
         {row("A", "KA"), row("B", "KB")}},
        {"blank lines do not shift the indexes", "\r\n1|NAME|A\r\n\r\n   \r\n2|NAME|B\r\n",
         {row("A", ""), row("B", "")}},
        {"only index 2: index 1 keeps its initial values", "2|NAME|B", {row("", ""), row("B", "")}},
        {"a later line wins", "1|NAME|A\r\n1|NAME|Z\r\n", {row("Z", "")}},
        {"keywords compare exactly", "1|name|X\r\n1|NAME |Y\r\n1|NAME|A\r\n", {row("A", "")}},
        {"a value keeps only its part before a further |", "1|KEY|A|B|C", {row("", "A")}},
        {"no value sets the initial one", "1|NAME|A\r\n1|NAME\r\n", {row("", "")}},
        {"trailing blanks of values go, leading ones stay", "1|KEY|  A + B   ", {row("", "  A + B")}},
        {"a lone LF ends a line too", "1|NAME|A\n2|NAME|B", {row("A", ""), row("B", "")}},
        {"a leading blank before the number is read", " 1|NAME|A", {row("A", "")}},
        {"unknown keywords and stray lines are skipped", "1|COLOR|red\r\ncontinued text\r\n1|KEY|K",
         {row("", "K")}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GDOQIMEMOTOARR(c.memo), c.rows);
    }
}

// The GDD numbers an order in three digits: 999 is the last index a line
// may name (1000 names none, see above).
TEST(GdoqIndexMemo, HighestIndexNumber) {
    const auto rows = GDOQIMEMOTOARR("999|NAME|Z");
    ASSERT_EQ(rows.size(), 999u);
    EXPECT_EQ(rows.back().name, "Z");
    EXPECT_EQ(rows.front(), AAINDBLANK());
}

// A key longer than a screen line stays whole: the memo is not wrapped.
TEST(GdoqIndexMemo, LongKeyStaysWhole) {
    const std::string key =
        "UPPER(CUSTOMER_NAME+CUSTOMER_CITY+CUSTOMER_STREET+CUSTOMER_ZIP+CUSTOMER_COUNTRY+STR(NO,8))";
    ASSERT_GT(key.size(), 78u);
    const auto rows = GDOQIMEMOTOARR("1|KEY|" + key + "\r\n1|NAME|CUSTLONG\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, key);
    EXPECT_EQ(rows[0].name, "CUSTLONG");

    // Wrapped by the memo editor, it is joined again.
    const std::string wrapped = "1|KEY|UPPER(CUSTOMER_NAME+CUSTOMER_CITY+ \x8d\nCUSTOMER_STREET)";
    EXPECT_EQ(GDOQIMEMOTOARR(wrapped).at(0).key, "UPPER(CUSTOMER_NAME+CUSTOMER_CITY+ CUSTOMER_STREET)");
}

TEST(GdoqIndexMemo, FlagsAreTrueOnlyForDotTDot) {
    struct Case {
        const char* line;
        bool unique;
    };
    for (const Case c : {Case{"1|UNIQUE|.T.", true}, Case{"1|UNIQUE|.T. yes", true}, Case{"1|UNIQUE|.F.", false},
                         Case{"1|UNIQUE", false}, Case{"1|UNIQUE|", false}, Case{"1|UNIQUE|.t.", false},
                         Case{"1|UNIQUE|T", false}, Case{"1|UNIQUE| .T.", false}}) {
        const auto rows = GDOQIMEMOTOARR(c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0].unique, c.unique) << c.line;
    }
}

TEST(GdoqIndexMemo, BlankRowIsEveryInitialValue) {
    const GdoqIndexRow blank = AAINDBLANK();
    EXPECT_EQ(blank, GdoqIndexRow{});
    EXPECT_TRUE(blank.name.empty() && blank.key.empty() && blank.forCondition.empty());
    EXPECT_FALSE(blank.unique || blank.descend || blank.hidden || blank.remake || blank.isMulti);
    // Fourteen keywords in their fixed column order.
    std::vector<std::string> keywords;
    for (const GdoqIndexColumn& c : gdoqIndexColumns()) keywords.push_back(c.keyword);
    EXPECT_THAT(keywords, ElementsAre("NAME", "TAGNAME", "EXT", "KEY", "CUE", "PIC", "TYPE", "UNIQUE", "DESCEND",
                                      "HIDDEN", "FOR", "WHILE", "REMAKE", "ISMULTI"));
}

TEST(GdoqIndexMemo, BreakAppendsThePieces) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {Case{"a|b|c", {"a", "b", "c"}}, Case{"a||b", {"a", "", "b"}}, Case{"a|", {"a"}},
                          Case{"|a", {"", "a"}}, Case{"", {}}, Case{"abc", {"abc"}}, Case{"||", {"", ""}}}) {
        std::vector<std::string> pieces;
        EXPECT_EQ(ABREAK("|", c.text, pieces), c.pieces.size()) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
    // The pieces go after what the array held; the count is the array's.
    std::vector<std::string> array = {"x"};
    EXPECT_EQ(ABREAK(", ", "1, 2", array), 3u);
    EXPECT_THAT(array, ElementsAre("x", "1", "2"));
}

TEST(GdoqIndexMemo, MemoLinesEndAtEveryKindOfLineEnd) {
    EXPECT_THAT(MEMO2ARRAY("a  \r\nb\nc\rd \x8d\ne"), ElementsAre("a", "b", "c", "d e"));
    EXPECT_THAT(MEMO2ARRAY("\r\nx\x8d\n"), ElementsAre("", "x"));
    EXPECT_THAT(MEMO2ARRAY("a\r\n\r\n"), ElementsAre("a", ""));
    EXPECT_THAT(MEMO2ARRAY(""), IsEmpty());
}

TEST(GdoqIndexMemo, ColumnAndMaximum) {
    struct Pair {
        int n;
        std::string s;
    };
    const std::vector<Pair> rows = {{3, "c"}, {7, "a"}, {5, "b"}};
    EXPECT_THAT(ACOLUMN(rows, &Pair::n), ElementsAre(3, 7, 5));
    EXPECT_EQ(AMAX(ACOLUMN(rows, &Pair::n)), 7);
    EXPECT_EQ(AMAX(ACOLUMN(rows, &Pair::s)), "c");
    EXPECT_EQ(AMAX(std::vector<int>{}), 0);
}

}  // namespace
}  // namespace korvex
