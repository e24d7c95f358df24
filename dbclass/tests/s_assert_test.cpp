// S_ASSERT's error object with its codes, and S_ASSERTN2C.
#include "dbclass/s_assert.h"

#include "platform/dos/errors.h"
#include "platform/error/error.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

using kx::Usual;

// Gathers the errors raised while an instance lives. The guard's handler captures this, so an
// instance must stay where it was made, as a local that is never copied. errors is declared before
// guard, so it is built before the handler can run and is still there when the guard goes.
struct Raised {
    std::vector<kx::Error> errors;
    kx::HandlerGuard guard{[this](const kx::Error& e) {
        errors.push_back(e);
        return Usual("ignored");
    }};
};

TEST(S_ASSERT, TrueConditionRaisesNothing) {
    Raised r;
    // With a true condition the code, arguments and description are all disregarded, however
    // complete they are.
    EXPECT_TRUE(S_ASSERT(Usual(true), Usual(4), Usual("X"), Usual("text")).isNil());
    EXPECT_TRUE(r.errors.empty());
}

// A condition that is not a logical overrides the given code with 1: NIL with code 3 is reported
// as 1, "Assertion fault". With a false condition a code that is missing or no number becomes 4,
// "Special", while a number without a name, such as 9, is kept with an empty description.
TEST(S_ASSERT, CodeDescriptionAndArguments) {
    struct Case {
        const char* what;
        Usual condition, code, args, description;
        int genCode;
        const char* expectedDescription;
        int argCount;  // -1: ARGS left unset
    };
    // clang-format off
    const Case cases[] = {
        {"false, code 4, array, text", Usual(false), Usual(4), Usual::array({Usual("CUST")}),
         Usual("Unknown table in relationship"), 4, "Unknown table in relationship", 1},
        {"false, nothing else", Usual(false), Usual(), Usual(), Usual(), 4, "Special", -1},
        {"NIL condition, code 3", Usual(), Usual(3), Usual(), Usual(), 1, "Assertion fault", -1},
        {"text condition", Usual("x"), Usual(2), Usual(), Usual(), 1, "Assertion fault", -1},
        {"code not a number", Usual(false), Usual("2"), Usual(), Usual(), 4, "Special", -1},
        {"code 2, single value wrapped", Usual(false), Usual(2), Usual("CUST"), Usual(), 2,
         "Unknown", 1},
        {"code 3", Usual(false), Usual(3), Usual(), Usual(), 3, "Argument type", -1},
        {"code 9 has no name", Usual(false), Usual(9), Usual(), Usual(), 9, "", -1},
        {"description not a text", Usual(false), Usual(1), Usual(), Usual(5), 1, "Assertion fault", -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new collector for each row, so the count of one below covers that row only.
        Raised r;
        // The handler answers the text "ignored", yet NIL comes back: its answer is not passed on.
        EXPECT_TRUE(S_ASSERT(c.condition, c.code, c.args, c.description).isNil()) << c.what;
        // Must end the test when it fails, because errors[0] is read next.
        ASSERT_EQ(r.errors.size(), 1u) << c.what;
        const kx::Error& e = r.errors[0];
        EXPECT_EQ(e.genCode, c.genCode) << c.what;
        EXPECT_EQ(e.description, c.expectedDescription) << c.what;
        // Without arguments ARGS is NIL, not an empty array. A single value such as "CUST" arrives
        // as an array of one element.
        if (c.argCount < 0) {
            EXPECT_TRUE(e.args.isNil()) << c.what;
        } else {
            ASSERT_TRUE(e.args.isArray()) << c.what;
            EXPECT_EQ(int(e.args.elements().size()), c.argCount) << c.what;
        }
        EXPECT_EQ(e.subSystem, "KORVEX");
        EXPECT_EQ(e.severity, kx::Severity::Error);
        EXPECT_EQ(int(e.severity), 2);
        EXPECT_EQ(e.subCode, 0);
        EXPECT_EQ(e.tries, 0);
        EXPECT_EQ(e.fileName, "");
        EXPECT_FALSE(e.canDefault || e.canRetry || e.canSubstitute);
    }
}

TEST(S_ASSERT, ArrayArgumentsAreStoredUnchanged) {
    Raised r;
    const Usual args = Usual::array({Usual("A"), Usual("B")});
    S_ASSERT(Usual(false), Usual(4), args);
    ASSERT_EQ(r.errors.size(), 1u);
    // An array is not wrapped a second time, unlike the single value in the table above.
    EXPECT_EQ(r.errors[0].args.arrayRef(), args.arrayRef());
}

TEST(S_ASSERT, CarriesTheLastDosError) {
    Raised r;
    // The DOS error is state outside the error object, so it has to be set before S_ASSERT runs;
    // file_not_found arrives as osCode 2.
    kx::dos::setLastFileError(kx::dos::error::file_not_found);
    S_ASSERT(Usual(false), Usual(4));
    // Reset before the first check that can leave the test, so that the value never reaches later
    // tests.
    kx::dos::setLastFileError(0);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].osCode, 2);
}

TEST(S_ASSERTN2C, NamesOfTheCodes) {
    struct Case {
        Usual code;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {Usual(1), "Assertion fault"}, {Usual(2), "Unknown"},   {Usual(3), "Argument type"},
        {Usual(4), "Special"},         {Usual(0), ""},          {Usual(5), ""},
        {Usual(-1), ""},               {Usual("1"), ""},        {Usual(), ""},
        {Usual(kx::Number(1.5, 10, 1)), ""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(S_ASSERTN2C(c.code), c.name) << c.code.typeLetter();
}

}  // namespace
}  // namespace korvex
