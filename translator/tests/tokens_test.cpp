// The token functions: the name at the end of a text, the first parameter
// of a list, the literals of a statement, and the word search with white
// space around it.
#include "translator/tokens.h"
#include "translator/fields.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(Tokens, LastTokenIsTheNameAtTheVeryEnd) {
    const struct {
        const char* text;
        const char* token;
    } cases[] = {
        {"FOO->BAR", "BAR"}, {"o:Show", "Show"}, {"x_1", "x_1"}, {"a + 12", "12"},
        {"name ", ""},       {"f(x)", ""},       {"", ""},       {"tab\t", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GETLASTTOKEN(c.text), c.token) << c.text;
}

TEST(Tokens, NextParamStopsAtTheFirstCommaOutsideBracketsAndLiterals) {
    const struct {
        const char* text;
        const char* param;
    } cases[] = {
        {"a, {b, c}, d", "a"},
        {"{b, c}, d", "{b, c}"},
        {"f(1, 2), x", "f(1, 2)"},
        {"a[1, 2], b", "a[1, 2]"},
        {"{|x, y| x + y}, 2", "{|x, y| x + y}"},
        {"no comma", "no comma"},
        {", first empty", ""},
        {"'x,y', b", "'x,y'"},
        {"\"a, 'b\", c", "\"a, 'b\""},
        {"'open, literal", "'open, literal"},
        {"f(, x", "f(, x"},  // an unclosed bracket keeps every comma inside
    };
    for (const auto& c : cases) EXPECT_EQ(GETNEXTPARAM(c.text), c.param) << c.text;
}

TEST(Tokens, LiteralsAreFoundAsClipperReadsThem) {
    const struct {
        const char* text;
        const char* needle;
        std::size_t first;  // the first occurrence outside every literal
    } cases[] = {
        {"? \"A->B\" + A->B", "->", 12},
        {"? 'say \"hi\"' + A->B", "->", 16},
        {"? [A->B], A->B", "->", 11},
        // a bracket after a name, ")" or "]" is a subscript, elsewhere a literal
        {"x[A->B]", "->", 3},
        {"f(x) [A->B]", "->", 7},
        {"a[1] [A->B]", "->", 7},
        {"x := [A->B] + A->B", "->", 15},
        // a literal left open hides the rest of the text
        {"? \"A->B + A->B", "->", std::string_view::npos},
        {"no literal A->B", "->", 12},
    };
    for (const auto& c : cases) {
        const Literals literals(c.text);
        EXPECT_EQ(literals.FIND(c.text, c.needle), c.first) << c.text;
    }
    const std::string_view text = "a 'b' [c] d";
    const Literals literals(text);
    EXPECT_EQ(literals.spans(), (std::vector<std::pair<std::size_t, std::size_t>>{{2, 5}, {6, 9}}));
    EXPECT_TRUE(literals.inside(2));
    EXPECT_TRUE(literals.inside(8));
    EXPECT_FALSE(literals.inside(5));
    EXPECT_EQ(literals.SKIP(3), 5u);
    EXPECT_EQ(literals.SKIP(10), 10u);
}

TEST(Tokens, SurroundedWordTakesTheFirstFormInItsOrder) {
    const struct {
        const char* text;
        bool before, after;
        int at;
        const char* matched;
    } cases[] = {
        // Blank on both sides is tried before TAB on both sides, wherever each stands.
        {"A\tTO\tB TO C", false, false, 7, " TO "},
        {"A\tTO\tB", false, false, 2, "\tTO\t"},
        {"A\tTO B", false, false, 2, "\tTO "},
        {"A TO\tB", false, false, 2, " TO\t"},
        {"GOTO X", false, false, 0, ""},
        // Only when no surrounded form is there do the flags allow less.
        {"TO X", true, true, 1, "TO "},
        {"X TO", true, true, 0, ""},
        {"GOTO", true, false, 3, "TO"},
        {"SET X TO", false, true, 6, " TO"},
        {"SET X\tTO", false, true, 6, "\tTO"},
    };
    for (const auto& c : cases) {
        std::string matched = "stale";
        EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("TO", c.text, c.before, c.after, &matched), c.at) << c.text;
        EXPECT_EQ(matched, c.matched) << c.text;
    }
}

}  // namespace
}  // namespace korvex
