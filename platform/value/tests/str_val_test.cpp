// STR(), STRZERO() and VAL() against the run time's documented results.
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kx {
namespace {

struct StrCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(Str, WidthAndDecimalsGiven) {
    // clang-format off
    const StrCase cases[] = {
        {3.14159, 6, 2, "  3.14"},
        {3.14159, 4, 2, "3.14"},
        {123456, 3, 0, "***"},
        {123456, 6, 0, "123456"},
        {-1.5, 5, 0, "   -2"},   // half away from zero
        {1.5, 5, 0, "    2"},
        {2.5, 1, 0, "3"},
        {-2.5, 2, 0, "-3"},
        {-2.5, 1, 0, "*"},       // the sign needs room too
        {2.675, 6, 2, "  2.68"}, // rounds as written, not as stored
        {1.005, 6, 2, "  1.01"},
        {0.125, 5, 2, " 0.13"},
        {-0.125, 6, 2, " -0.13"},
        {0.5, 4, 2, "0.50"},
        {9.999, 6, 2, " 10.00"},
        {99.99, 4, 1, "****"},   // rounds to "100.0", too wide: decimals are not dropped
        {0, 3, 0, "  0"},
        {-0.4, 5, 0, "    0"},   // rounds to zero: no sign
        {-0.4, 5, 1, " -0.4"},
        {12.345, 5, 3, "*****"},
        {123.456, 4, 2, "****"},
        {0.5, 3, 2, "***"},      // the integer digit needs its place too
        {3.14, 1, 2, "3"},       // a width of 1 shows no decimals
        {0.1 + 0.2, 25, 20, "   0.30000000000000000000"},  // 16 significant digits
        {123456789012345678.0, 20, 0, "  123456789012345700"},
        {1234.5, 3, 2, "***"},
        {5, 0, 0, "         5"}, // width below 1: the default 10
        {5, -3, 0, "         5"},
        {3.7, 10, -1, "         4"},
        {1e15, 16, 0, "1000000000000000"},
        {123456789012.0, 12, 0, "123456789012"},
        {0.1 + 0.2, 6, 2, "  0.30"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value, c.width, c.decimals), c.expected)
            << "Str(" << c.value << ", " << c.width << ", " << c.decimals << ")";
}

TEST(Str, WidthOnlyRoundsToWhole) {
    EXPECT_EQ(Str(3.7, 5), "    4");
    EXPECT_EQ(Str(-3.5, 5), "   -4");
    EXPECT_EQ(Str(42, 2), "42");
    EXPECT_EQ(Str(420, 2), "**");
}

TEST(Str, NumberCarriesItsWidthAndDecimals) {
    const struct {
        Number n;
        const char* expected;
        // clang-format off
    } cases[] = {
        {Number(10), "        10"},
        {Number(-7), "        -7"},
        {Number(12345678901LL), "         12345678901"},  // 20 wide
        {Number::literal(3.14, 2), "         3.14"},      // 10 digits plus decimals
        {Number::literal(2.5, 1), "         2.5"},
        {Number(123.45, 6, 2), "123.45"},                // a field N(6,2)
        {Number(1.5, 8, 2), "    1.50"},
        {Number(99999, 5, 0), "99999"},
        {Number(100000, 5, 0), "*****"},                 // a value too wide for its field
        {Number(7, 0, 0), "         7"},                 // no width: the run time's own
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Str(c.n), c.expected) << c.n.value;
}

TEST(Str, NotANumberOrInfinityIsAsterisks) {
    EXPECT_EQ(Str(std::numeric_limits<double>::infinity(), 4, 0), "****");
    EXPECT_EQ(Str(std::nan(""), 3, 1), "***");
    EXPECT_EQ(Str(1e300, 10, 0), "**********");
}

TEST(StrZero, LeadingBlanksBecomeZerosAfterTheSign) {
    // clang-format off
    const StrCase cases[] = {
        {5, 3, 0, "005"},
        {-5, 4, 0, "-005"},
        {3.14159, 7, 2, "0003.14"},
        {-1.5, 5, 1, "-01.5"},
        {123456, 3, 0, "***"},
        {123, 3, 0, "123"},
        {0, 4, 0, "0000"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(StrZero(c.value, c.width, c.decimals), c.expected) << c.value;
    EXPECT_EQ(StrZero(42, 5), "00042");
    EXPECT_EQ(StrZero(Number(7)), "0000000007");
}

TEST(Val, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
        int decimals;
        int width;
        // clang-format off
    } cases[] = {
        {"  12.50abc", 12.5, 2, 5},
        {"123", 123, 0, 3},
        {"  5", 5, 0, 3},       // a whole number is as wide as its text
        {"-5", -5, 0, 2},
        {"+7", 7, 0, 2},
        {"abc", 0, 0, 3},
        {"", 0, 0, 1},
        {"1.5e3", 1.5, 1, 3},   // no exponents
        {".5", 0.5, 1, 3},
        {"-.25", -0.25, 2, 5},
        {"-5.5", -5.5, 1, 4},
        {"  123.45", 123.45, 2, 6},
        {"12.", 12, 0, 3},
        {"1,234", 1, 0, 5},
        {"- 5", 0, 0, 3},       // a sign must touch its digits
        {"\t 42", 42, 0, 4},
        {"0.1", 0.1, 1, 3},
        {"-0", 0, 0, 2},
        {"  3.14159  ", 3.14159, 5, 7},
        {"12345678901", 12345678901.0, 0, 20},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Number n = Val(c.text);
        EXPECT_DOUBLE_EQ(n.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(n.decimals, c.decimals) << '"' << c.text << '"';
        EXPECT_EQ(n.width, c.width) << '"' << c.text << '"';
    }
}

TEST(Val, ResultShowsAsWrittenThroughStr) {
    EXPECT_EQ(Str(Val("  12.50abc")), "12.50");
    EXPECT_EQ(Str(Val("-12.5")), "-12.5");
    EXPECT_EQ(Str(Val("0.5")), "0.5");
    EXPECT_EQ(Str(Val("17")), "17");
    EXPECT_FALSE(std::signbit(Val("-0.0").value));
}

}  // namespace
}  // namespace kx
