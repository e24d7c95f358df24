// MemoLineEntry() and MLCOUNT(): line breaking of memo texts.
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx {
namespace {

// Every line MemoLine() gives, which must agree with MLCount().
std::vector<std::string> lines(std::string_view text, int length, int tab = 4, bool wrap = true) {
    std::vector<std::string> r;
    const int n = MLCount(text, length, tab, wrap);
    for (int i = 1; i <= n; ++i) r.push_back(MemoLine(text, length, i, tab, wrap));
    // As the run time does, the line just past the last one is blank; the
    // next one is empty.
    EXPECT_EQ(MemoLine(text, length, n + 1, tab, wrap), std::string(std::size_t(length), ' '));
    EXPECT_EQ(MemoLine(text, length, n + 2, tab, wrap), "");
    return r;
}

using Lines = std::vector<std::string>;

TEST(MemoLine, BreaksTextIntoLines) {
    const struct {
        const char* what;
        std::string text;
        int length;
        bool wrap;
        Lines expected;
    } cases[] = {
        {"word wrap", "The quick brown fox", 10, true, {"The quick ", "brown fox "}},
        {"wrap after the last blank", "Hello world again", 8, true, {"Hello   ", "world   ", "again   "}},
        {"no wrap cuts at the length", "Hello world again", 8, false, {"Hello wo", "rld agai", "n       "}},
        {"long word is cut", "ABCDEFGHIJKLMNO", 10, true, {"ABCDEFGHIJ", "KLMNO     "}},
        {"hard break", "ab\r\ncd", 5, true, {"ab   ", "cd   "}},
        {"trailing CR LF adds no line", "ab\r\n", 5, true, {"ab   "}},
        {"empty lines count", "ab\r\n\r\ncd", 5, true, {"ab   ", "     ", "cd   "}},
        {"only CR LF", "\r\n", 5, true, {"     "}},
        {"full line then CR LF", "abcde\r\nfg", 5, true, {"abcde", "fg   "}},
        {"blank at the break goes", "abcde fg", 5, true, {"abcde", "fg   "}},
        {"lone LF is a character", "a\nb", 5, true, {"a\nb  "}},
        {"tab expands", "a\tb", 10, true, {"a   b     "}},
        {"soft return dropped when wrapping", "ab\x8d\ncd", 10, true, {"abcd      "}},
        {"soft return ends the line otherwise", "ab\x8d\ncd", 10, false, {"ab        ", "cd        "}},
        {"soft return after the break blank", "abc \x8d\ndef", 5, true, {"abc  ", "def  "}},
        {"no wrap keeps the blank", "abcde fg", 5, false, {"abcde", " fg  "}},
        {"tab at the break", "abc\tdef", 5, true, {"abc  ", "def  "}},
        {"empty text has no lines", "", 10, true, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.length, 4, c.wrap), c.expected) << c.what;
}

TEST(MemoLine, DefaultsAndOutOfRangeArguments) {
    const std::string text(100, 'x');
    EXPECT_EQ(MLCount(text), 2);  // 79 columns
    EXPECT_EQ(MemoLine(text), std::string(79, 'x'));
    EXPECT_EQ(MemoLine(text, 79, 2), std::string(21, 'x') + std::string(58, ' '));
    EXPECT_EQ(MemoLine(text, 0, 1), "");  // no room: no line
    EXPECT_EQ(MLCount(text, 0), 0);
    EXPECT_EQ(MLCount(text, -5), 0);
    EXPECT_EQ(MemoLine("abc", 5, 0), "");
    EXPECT_EQ(MemoLine("abc", 5, -1), "");
    EXPECT_EQ(MemoLine("", 5, 1), "     ");
    // The tab size is brought into 1 .. length - 1, so a tab always advances.
    EXPECT_EQ(lines("a\tb", 4, 8), (Lines{"a  b"}));
    EXPECT_EQ(lines("a\tb", 4, -1), (Lines{"a  b"}));
    EXPECT_EQ(lines("a\tb", 4, 0), (Lines{"a b "}));
    EXPECT_EQ(lines("\t\tb", 4, 8), (Lines{"    ", "b   "}));  // a tab past the end breaks
}

}  // namespace
}  // namespace kx
