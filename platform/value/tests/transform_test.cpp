// TRANSFORM() with the common pictures.
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// A picture starting with '@' names functions, and a blank separates them from the template.
// Without @R a literal uses up a character of the text: in "999-9999" the '-' replaces the 1 of
// "5551234", which leaves 234 and a blank. A number too wide for its template shows asterisks, and
// a comma before the first digit shows as fill.
TEST(Transform, Pictures) {
    const Date d = Date::fromYmd(2024, 3, 5);
    const struct {
        Usual value;
        const char* picture;
        const char* expected;
    } cases[] = {
        // text
        {Usual("abc"), "@!", "ABC"},
        {Usual("abc"), "", "abc"},
        {Usual("abcdef"), "XXX", "abc"},
        {Usual("ab"), "XXXX", "ab  "},
        {Usual("abc"), "!XX", "Abc"},
        {Usual("abc"), "@! XX", "AB"},
        {Usual("5551234"), "@R 999-9999", "555-1234"},
        {Usual("5551234"), "999-9999", "555-234 "},  // without @R the literal takes a place
        {Usual("\xe9t\xe9"), "@!", "\xe9T\xe9"},
        // numbers
        {Usual(Number(1234.5, 8, 2)), "9999.99", "1234.50"},
        {Usual(Number(1234.5, 8, 2)), "999,999.99", "  1,234.50"},
        {Usual(Number(-1234.5, 8, 2)), "999,999.99", " -1,234.50"},
        {Usual(5), "999,999", "      5"},
        {Usual(5), "999", "  5"},
        {Usual(-5), "999", " -5"},
        {Usual(1234), "999", "***"},
        {Usual(Number(1234.567, 8, 3)), "99,999.9", " 1,234.6"},
        {Usual(42), "***", "*42"},
        {Usual(42), "$$$$", "$$42"},
        {Usual(42), "Total: 999", "Total:  42"},
        {Usual(Number::literal(3.14, 2)), "", "         3.14"},
        {Usual(0), "@Z 999", "   "},
        {Usual(42), "@B 9999", "42  "},
        {Usual(42), "@C 999", " 42 CR"},
        {Usual(-42), "@X 999", "-42 DB"},
        {Usual(-42), "@C 999", "-42"},
        {Usual(Number(1234.5, 8, 2)), "@E 9,999.99", "1.234,50"},
        // dates
        {Usual(d), "", "03/05/24"},
        {Usual(d), "@D", "03/05/24"},
        {Usual(d), "@E", "05/03/24"},
        {Usual(Date()), "", "  /  /  "},
        // logicals
        {Usual(true), "", "T"},
        {Usual(false), "L", "F"},
        {Usual(true), "Y", "Y"},
        {Usual(false), "@! Y", "N"},
        // no picture for these
        {Usual(), "999", ""},
        {Usual::array(), "", ""},
    };
    // @E depends on the type: it swaps point and comma in a number but puts the day first in a
    // date.
    for (const auto& c : cases)
        EXPECT_EQ(Transform(c.value, c.picture), c.expected) << c.value.typeLetter() << " with \"" << c.picture << '"';
}

TEST(Transform, DatesFollowTheSettings) {
    const Date d = Date::fromYmd(2024, 3, 5);
    // With no picture the setting alone decides order, separators and year length.
    EXPECT_EQ(Transform(Usual(d), "", {"DD.MM.YYYY", 1900}), "05.03.2024");
    // @E overrides the order of the setting, but the year keeps the setting's four digits; under
    // the default setting it has two.
    EXPECT_EQ(Transform(Usual(d), "@E", {"YYYY/MM/DD", 1900}), "05/03/2024");
}

}  // namespace
}  // namespace kx
