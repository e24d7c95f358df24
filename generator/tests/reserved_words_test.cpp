// The reserved-word test: exact words after trailing blanks are cut and
// the case is raised; no prefixes, no leading blanks.
#include "generator/reserved_words.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

TEST(ReservedWords, ListHasItsFixedEntries) {
    const auto& words = reservedWords();
    ASSERT_EQ(words.size(), 104u);
    EXPECT_EQ(words.front(), "__ENTITY_");
    EXPECT_EQ(words.back(), "WORD");
}

TEST(ReservedWords, Cases) {
    struct Case {
        const char* word;
        bool reserved;
    };
    // clang-format off
    const Case cases[] = {
        {"date", true},      {"Date ", true},    {"DATE", true},       {" DATE", false},
        {"DATES", false},    {"DAT", false},     {"__ENTITY_", true},  {"__ENTITY__", false},
        {"__entity_", true}, {"field", true},    {"Text   ", true},    {"TEXTBLOCK", true},
        {"_init1", true},    {"INIT", false},    {"", false},          {"   ", false},
        {"CUSTNO", false},   {"self", true},     {"DATE\t", false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ISRESERVEDWORD(c.word), c.reserved) << '"' << c.word << '"';
}

}  // namespace
}  // namespace korvex
