// Usual: types, reference semantics of arrays, comparison and arithmetic.
#include "platform/value/usual.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kx {
namespace {

// A block that squares its first argument.
struct Square : Codeblock {
    Usual eval(std::span<const Usual> args) override {
        // A missing argument counts as 0, and so does one that is not a number, through numOr().
        const double x = args.empty() ? 0 : args[0].numOr(0);
        return Usual(Number::literal(x * x, 0));
    }
};

// Overrides className() alone, so that send(), access() and assign() show what the base class
// does.
struct Thing : Object {
    std::string className() const override { return "THING"; }
};

// The letters do not all follow the type names: NIL is 'U' and text is 'C'. An empty date still
// has the type Date.
TEST(Usual, TypesAndTypeLetters) {
    const struct {
        Usual value;
        Type type;
        char letter;
    } cases[] = {
        {Usual(), Type::Nil, 'U'},
        {Usual(true), Type::Logical, 'L'},
        {Usual(42), Type::Number, 'N'},
        {Usual(Number(1.5, 5, 2)), Type::Number, 'N'},
        {Usual("abc"), Type::Text, 'C'},
        {Usual(std::string_view("abc")), Type::Text, 'C'},
        {Usual(std::string(70000, 'x')), Type::Text, 'C'},
        {Usual(Date()), Type::Date, 'D'},
        {Usual::array(), Type::Array, 'A'},
        {Usual(CodeblockPtr(std::make_shared<Square>())), Type::Codeblock, 'B'},
        {Usual(ObjectPtr(std::make_shared<Thing>())), Type::Object, 'O'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value.typeLetter(), c.letter);
    }
    // Text keeps every byte, NUL and high bytes included.
    const std::string bytes("a\0\xff", 3);
    // Both sides compare as std::string, by length and bytes, so a text cut at the NUL would fail
    // here.
    EXPECT_EQ(Usual(bytes).text(), bytes);
    // So does a long text, and its copies share it rather than copy it.
    const std::string longBytes = std::string(5000, 'a') + bytes;
    const Usual held(longBytes);
    const Usual copy = held;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.text(), longBytes);
    // Equal pointers prove that one buffer is shared; equal contents alone would not.
    EXPECT_EQ(copy.text().data(), held.text().data());
    // Here the buffers are separate. identical() compares texts by content, unlike arrays, which
    // it compares by reference.
    EXPECT_EQ(identical(held, Usual(std::string(longBytes))), true);
    // The first byte decides, 'a' before 'b', although the left text is over 5000 bytes long.
    EXPECT_EQ(compare(held, Usual("b"), false), -1);
    // text() does not convert: on another type it throws, so callers check the type first, as the
    // operators do.
    EXPECT_THROW((void)Usual(1).text(), std::bad_variant_access);
    // numOr() is the reading that does not throw; it gives the fallback when the value is not a
    // number.
    EXPECT_EQ(Usual("x").numOr(7), 7);
    // A plain integer gets the default width of 10, which is why Str() pads it to ten columns.
    EXPECT_EQ(Usual(3).number().width, 10);
}

TEST(Usual, ArraysAreSharedReferences) {
    Usual a = Usual::array({Usual(1), Usual("two")});
    Usual b = a;  // the same array, as assignment in the run time
    // elements() refers to the shared storage, so what is added or replaced through b also shows
    // through a.
    b.elements().push_back(Usual(true));
    b.elements()[0] = Usual(9);
    // ASSERT, because the next check indexes the array.
    ASSERT_EQ(a.elements().size(), 3u);
    EXPECT_EQ(a.elements()[0].num(), 9);
    EXPECT_EQ(identical(a, b), true);
    // The elements are the same but the array is another one, and only the reference counts.
    EXPECT_EQ(identical(a, Usual::array({Usual(9), Usual("two"), Usual(true)})), false);
    EXPECT_EQ(Usual::array(3).elements().size(), 3u);
    // array(n) makes n elements that are all NIL.
    EXPECT_TRUE(Usual::array(3).elements()[2].isNil());
}

TEST(Usual, CodeblocksAndObjects) {
    const Usual block(CodeblockPtr(std::make_shared<Square>()));
    const Usual arg[] = {Usual(7)};
    // The C array converts to the span that eval() takes; Square gives 7 * 7.
    EXPECT_EQ(block.codeblock()->eval(arg).num(), 49);
    Thing t;
    EXPECT_EQ(t.className(), "THING");
    // By default an object knows no messages or members. An empty optional says so, which keeps
    // this apart from a real answer of NIL; assign() reports it with false.
    EXPECT_FALSE(t.send("anything", {}).has_value());
    EXPECT_FALSE(t.access("x").has_value());
    EXPECT_FALSE(t.assign("x", Usual(1)));
}

// With EXACT off the comparison is not symmetric: "ABC" against "AB" gives 0, but "AB" against
// "ABC" gives -1. It is therefore no ordering to sort by. With EXACT on, only blanks at the very
// end are dropped, so the tab in "AB \t" keeps the blank before it and the length decides.
TEST(Compare, TextFollowsSetExact) {
    const struct {
        const char* left;
        const char* right;
        int exactOff;
        int exactOn;
        // clang-format off
    } cases[] = {
        {"ABC", "AB", 0, 1},
        {"ABC", "", 0, 1},
        {"AB", "ABC", -1, -1},
        {"", "", 0, 0},
        {"", "A", -1, -1},
        {"AB ", "AB", 0, 0},     // trailing blanks do not matter with EXACT ON
        {"AB", "AB  ", -1, 0},
        {"ABD", "ABC", 1, 1},
        {"abc", "ABC", 1, 1},    // bytes, not letters
        {"AB\t", "AB", 0, 1},    // only blanks are ignored at the end
        {"AB", "AB \t", -1, -1},
        {"A", "A\x01", -1, -1},
        {"\xe9", "z", 1, 1},     // unsigned bytes
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(compareText(c.left, c.right, false), c.exactOff) << c.left << " vs " << c.right;
        EXPECT_EQ(compareText(c.left, c.right, true), c.exactOn) << c.left << " vs " << c.right;
    }
}

// An empty result means that the operator is not defined for the two types, which differs from
// false. NIL is the exception, as it can be tested against any type. Arrays have no equal(), while
// identical() compares their references, so two new arrays give false.
TEST(Compare, EqualAndIdentical) {
    const Date d1 = Date::fromYmd(2024, 1, 1), d2 = Date::fromYmd(2024, 1, 2);
    const struct {
        const char* what;
        Usual left, right;
        std::optional<bool> equalOff, identicalResult;
    } cases[] = {
        {"NIL = NIL", Usual(), Usual(), true, true},
        {"NIL = 1", Usual(), Usual(1), false, false},
        {"1 = NIL", Usual(1), Usual(), false, false},
        {"prefix", Usual("ABC"), Usual("AB"), true, false},
        {"same text", Usual("AB"), Usual("AB"), true, true},
        {"trailing blank", Usual("AB "), Usual("AB"), true, false},
        {"numbers by value", Usual(Number(1.5, 8, 2)), Usual(Number::literal(1.5, 1)), true, true},
        {"numbers differ", Usual(1), Usual(2), false, false},
        {"dates", Usual(d1), Usual(d1), true, true},
        {"dates differ", Usual(d1), Usual(d2), false, false},
        {"logicals", Usual(true), Usual(true), true, true},
        {"text vs number", Usual("1"), Usual(1), std::nullopt, std::nullopt},
        {"arrays", Usual::array(), Usual::array(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Two empty optionals compare as equal, so the rows can expect std::nullopt directly.
        EXPECT_EQ(equal(c.left, c.right, false), c.equalOff) << c.what;
        EXPECT_EQ(identical(c.left, c.right), c.identicalResult) << c.what;
    }
    EXPECT_EQ(equal(Usual("AB "), Usual("AB"), true), true);
    // With EXACT on the blanks are dropped from whichever side is longer, so the order of the
    // operands no longer matters.
    EXPECT_EQ(equal(Usual("AB"), Usual("AB "), true), true);
    EXPECT_EQ(equal(Usual("ABC"), Usual("AB"), true), false);
}

TEST(Compare, Order) {
    EXPECT_EQ(compare(Usual(false), Usual(true), false), -1);
    EXPECT_EQ(compare(Usual(2), Usual(Number(1.5, 5, 1)), false), 1);
    // The empty date comes before every real one.
    EXPECT_EQ(compare(Usual(Date()), Usual(Date::fromYmd(1, 1, 1)), false), -1);
    EXPECT_EQ(compare(Usual("B"), Usual("ABC"), false), 1);
    // NIL has no order even against itself. equal() still answers for it because it deals with NIL
    // before it calls compare().
    EXPECT_EQ(compare(Usual(), Usual(), false), std::nullopt);
    EXPECT_EQ(compare(Usual(1), Usual("1"), false), std::nullopt);
    EXPECT_EQ(compare(Usual::array(), Usual::array(), false), std::nullopt);
}

// The text STR() gives the result of an operator: it shows the width and
// decimals the result carries.
std::string shown(const std::optional<Usual>& u) {
    // A marker that no value in the table produces, so a missing result cannot pass for an empty
    // text.
    if (!u) return "(none)";
    if (u->isNumber()) return Str(u->number());
    // DToS() does not depend on a date format, and it shows the empty date as eight blanks.
    if (u->isDate()) return DToS(u->date());
    if (u->isText()) return u->text();
    // Reached for types that these operators do not yield; it matches no expected text, so such a
    // result fails its row.
    return "?";
}

// Sums, differences and remainders take the larger count of decimals, products add the two counts,
// and quotients get the default, 2 here. The width is 10 for the integer part plus the point and
// decimals, so 3.75 fills 13 columns; beyond ten digits the integer part gets 20, as in 1e10 + 1.
TEST(Arithmetic, ResultsCarryTheRunTimesWidthAndDecimals) {
    const Usual i10(10), i4(4), i2(2), i3(3);
    const Usual a(Number::literal(1.5, 1)), b(Number::literal(2.25, 2));
    // A width of 6 with 2 decimals. negate() changes just the value and keeps that width, giving
    // "-12.50", while plus() computes a new number and widens it to 13 columns.
    const Usual field(Number(12.5, 6, 2));
    // The day before a leap day: two days on is 1 March, and 1.9 days is cut to 1 and lands on the
    // 29th.
    const Date d = Date::fromYmd(2024, 2, 28);
    const struct {
        const char* what;
        std::optional<Usual> result;
        const char* expected;
    } cases[] = {
        {"10 + 4", plus(i10, i4), "        14"},
        {"1.5 + 2.25", plus(a, b), "         3.75"},
        {"field + 1", plus(field, Usual(1)), "        13.50"},
        {"1.5 - 2.25", minus(a, b), "        -0.75"},
        {"1.5 * 1.5", times(a, a), "         2.25"},
        {"1.5 * 2.25", times(a, b), "         3.375"},
        {"3 * 4", times(i3, i4), "        12"},
        {"10 / 4", divide(i10, i4), "         2.50"},
        {"10 / 2", divide(i10, i2), "         5.00"},
        {"1 / 3", divide(Usual(1), i3), "         0.33"},
        {"10 % 4", modulo(i10, i4), "         2"},
        {"-10 % 4", modulo(Usual(-10), i4), "        -2"},
        {"-1.5", negate(a), "        -1.5"},
        {"-field", negate(field), "-12.50"},
        {"1e10 + 1", plus(Usual(10000000000LL), Usual(1)), "         10000000001"},
        {"text + text", plus(Usual("ab  "), Usual("cd")), "ab  cd"},
        {"text - text", minus(Usual("ab  "), Usual("cd")), "abcd  "},
        {"blanks - text", minus(Usual("  "), Usual("cd")), "cd  "},
        {"date + 2", plus(Usual(d), i2), "20240301"},
        {"2 + date", plus(i2, Usual(d)), "20240301"},
        {"date + 1.9", plus(Usual(d), Usual(Number::literal(1.9, 1))), "20240229"},
        {"date - 59", minus(Usual(d), Usual(59)), "20231231"},
        {"date - date", minus(Usual(d), Usual(Date::fromYmd(2024, 1, 1))), "        58"},
        // Counts beyond every date give the empty date, however large.
        {"date + 8.9e112", plus(Usual(d), Usual(Number::literal(8.88889e112, 0))), "        "},
        {"-1e300 + date", plus(Usual(Number::literal(-1e300, 0)), Usual(d)), "        "},
        {"date - -1e300", minus(Usual(d), Usual(Number::literal(-1e300, 0))), "        "},
        {"date + NaN", plus(Usual(d), Usual(Number::literal(std::nan(""), 0))), "        "},
        {"number + text", plus(i2, Usual("x")), "(none)"},
        {"date + date", plus(Usual(d), Usual(d)), "(none)"},
        {"text * 2", times(Usual("x"), i2), "(none)"},
        {"10 / 0", divide(i10, Usual(0)), "(none)"},
        {"10 % 0", modulo(i10, Usual(0)), "(none)"},
        {"-text", negate(Usual("x")), "(none)"},
        {"NIL + 1", plus(Usual(), Usual(1)), "(none)"},
    };
    // Comparing the shown text checks value, width and decimals at once; comparing the numbers
    // alone would miss a wrong width.
    for (const auto& c : cases) EXPECT_EQ(shown(c.result), c.expected) << c.what;
}

}  // namespace
}  // namespace kx
