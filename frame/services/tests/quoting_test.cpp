// Literal quoting of generated code.
#include "frame/services/delim.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

struct QuoteCase {
    const char* text;
    const char* literal;
};

// Double quotes are the first choice, single quotes serve a text that holds a double quote, and
// brackets one that holds both. Nothing inside the text is escaped or doubled.
TEST(Delim, ChoosesTheDelimiterByTheQuotesTheTextHolds) {
    // clang-format off
    const QuoteCase cases[] = {
        {"Customer", "\"Customer\""},
        {"", "\"\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's", "\"it's\""},
        {"it's \"x\"", "[it's \"x\"]"},
        {"a]b'\"", "[a]b'\"]"},  // brackets even when the text holds "]"
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(DELIM(c.text), c.literal) << c.text;
}

TEST(Delim, ClosingSideMatchesOpeningSideForQuotes) {
    EXPECT_EQ(CDELIM("plain", 2), "\"");
    EXPECT_EQ(CDELIM("a\"b", 2), "'");
    EXPECT_EQ(CDELIM("a\"b'", 1), "[");
    EXPECT_EQ(CDELIM("a\"b'", 2), "]");
    // Side 1 gives the opening delimiter; 7 gives the closing one just as 2 does.
    EXPECT_EQ(CDELIM("a\"b'", 7), "]");
}

}  // namespace
}  // namespace korvex
