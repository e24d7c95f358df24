// S_RECORD, S_X2NL and S_DBCVERSION.
#include "dbclass/s_record.h"

#include "platform/macro/compile.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

// Tests the field buffer S_RECORD, the conversion S_X2NL and the version text. A buffer is built
// from a count or from names and then read and written by positions that start at 1. S_X2NL is run
// over a table of values and then over blocks that keep yielding blocks, where it must still come
// to an end.
TEST(S_RECORD, CountAndValues) {
    S_RECORD three{Usual(3)};
    EXPECT_EQ(three.FCOUNT(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(three.FIELDGET(i).isNil());
    // Only a numeric argument counts as a size: the text "3" gives no fields, just like no
    // argument.
    EXPECT_EQ(S_RECORD{Usual("3")}.FCOUNT(), 0);
    EXPECT_EQ(S_RECORD{}.FCOUNT(), 0);

    three.FIELDPUT(2, Usual("abc"));
    EXPECT_EQ(three.FIELDGET(2).text(), "abc");
    EXPECT_TRUE(three.FIELDS.isNil());
    // outside the positions: the buffer neither grows nor answers
    three.FIELDPUT(4, Usual(1));
    EXPECT_EQ(three.FCOUNT(), 3);
    EXPECT_TRUE(three.FIELDGET(0).isNil());
}

TEST(S_RECORD, NamesFindPositions) {
    S_RECORD r{std::vector<std::string>{"AP_ID", "AP_NAME"}};
    EXPECT_EQ(r.FCOUNT(), 2);
    // The lookup ignores case and the trailing blank; an unknown name gives 0, which is no valid
    // position.
    EXPECT_EQ(r.fieldPos("ap_name "), 2);
    EXPECT_EQ(r.fieldPos("AP_X"), 0);
    EXPECT_EQ(r.fieldName(1), "AP_ID");
    // One name for a buffer of two fields is refused.
    EXPECT_FALSE(r.setNames({"ONE"}));
}

kx::CodeblockPtr block(const char* text) { return kx::macro::compile(text); }

// A block that yields itself.
struct SelfBlock : kx::Codeblock, std::enable_shared_from_this<SelfBlock> {
    int evaluations = 0;
    Usual eval(std::span<const Usual>) override {
        ++evaluations;
        // shared_from_this() needs an object already owned by a shared_ptr, so create this block
        // with std::make_shared.
        return Usual(kx::CodeblockPtr(shared_from_this()));
    }
};

// A block that yields a new block each time, forever.
struct EndlessBlock : kx::Codeblock {
    Usual eval(std::span<const Usual>) override { return Usual(kx::CodeblockPtr(std::make_shared<EndlessBlock>())); }
};

struct X2nlCase {
    const char* what;
    Usual value;
    Usual fallback;
    Usual expected;  // NIL: the answer is NIL
};

TEST(S_X2NL, Conversions) {
    const X2nlCase cases[] = {
        {"number", Usual(5), {}, Usual(5)},
        {"true", Usual(true), {}, Usual(1)},
        {"false", Usual(false), {}, Usual(0)},
        {"Y", Usual("Y"), {}, Usual(1)},
        {"lower-case y", Usual("y"), {}, Usual(0)},
        {"YES", Usual("YES"), {}, Usual(0)},
        {"NIL with default 7", {}, Usual(7), Usual(7)},
        {"NIL without default", {}, {}, Usual(0)},
        {"NIL with default Y", {}, Usual("Y"), Usual(1)},
        {"block of block of true", Usual(block("{||{||.T.}}")), {}, Usual(1)},
        {"date", Usual(kx::Date::fromYmd(1998, 6, 15)), {}, {}},
        {"array", Usual::array(), {}, {}},
    };
    for (const X2nlCase& c : cases) {
        const Usual r = S_X2NL(c.value, c.fallback);
        // NIL has no number to compare, so it is checked on its own.
        if (c.expected.isNil()) {
            EXPECT_TRUE(r.isNil()) << c.what;
        } else {
            ASSERT_TRUE(r.isNumber()) << c.what;
            EXPECT_EQ(r.num(), c.expected.num()) << c.what;
        }
    }
}

TEST(S_X2NL, BlocksThatNeverSettleEnd) {
    auto self = std::make_shared<SelfBlock>();
    EXPECT_TRUE(S_X2NL(Usual(kx::CodeblockPtr(self))).isNil());
    // The block is evaluated once, yields itself and is not evaluated again.
    EXPECT_EQ(self->evaluations, 1);
    EXPECT_TRUE(S_X2NL(Usual(kx::CodeblockPtr(std::make_shared<EndlessBlock>()))).isNil());
    // a default that never settles converts to NIL, the answer for NIL then
    EXPECT_TRUE(S_X2NL(Usual(), Usual(kx::CodeblockPtr(self))).isNil());
}

TEST(S_DBCVERSION, Text) { EXPECT_EQ(S_DBCVERSION(), "VO1-1.00-Alpha"); }

}  // namespace
}  // namespace korvex
