// The work budget of an evaluation: a text that would make thousands of
// long texts, compare or search them, stops with "Expression too costly",
// while large work that an expression can legitimately do keeps its result.
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/functions.h"
#include "platform/macro/tests/fake_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kx::macro {
namespace {

struct Recorder {
    std::vector<Error> errors;
    HandlerGuard guard{[this](const Error& e) {
        errors.push_back(e);
        return Usual("substitute");
    }};
};

// A block of at most 64 KiB: the head, then the item as often as it fits.
std::string repeated(const std::string& head, const std::string& item) {
    std::string text = "{|x, y, n| " + head;
    while (text.size() + item.size() + 2 < kMaxTextLength) text += "," + item;
    return text + "}";
}

const std::string kSets = "x := REPLICATE(\"a\", 65535), y := x, n := REPLICATE(\"a\", 32767) + \"b\"";

// A record with a memo as long as a text gets.
kxtest::FakeEnvironment longRecord() {
    kxtest::FakeEnvironment env;
    env.addArea("CUST", {{"NAME", Usual("Smith     ")},
                         {"NOTES", Usual(std::string(65000, 'a') + "SMITH" + std::string(530, 'b'))},
                         {"JOINED", Usual(Date::fromYmd(1995, 1, 2))},
                         {"QTY", Usual(Number(12, 5, 0))}});
    return env;
}

TEST(Budget, CostlyExpressionsStopWithOneError) {
    const std::string costly[] = {
        repeated(kSets, "x=y"),
        repeated(kSets, "x==y"),
        repeated(kSets, "x+\"\""),
        repeated(kSets, "n$x"),
        repeated(kSets, "AT(RIGHT(n,256),x)"),
        repeated(kSets, "UPPER(x)"),
        repeated(kSets, "TRIM(SPACE(65535))"),
        repeated(kSets, "EMPTY(SPACE(65535))"),
        repeated(kSets, "SPACE(65535)"),
        repeated(kSets, "PADC(1,65535)"),
        repeated(kSets, "STR(1,65535,65000)"),
        repeated(kSets, "VAL(REPLICATE(\"9\",65535))"),
        repeated(kSets, "TRANSFORM(1,x)"),
        repeated(kSets, "IIF(x=y,x,y)"),
        repeated(kSets, "DTOC(DATE())"),
        repeated("0", "NOTES=NOTES"),
        repeated("0", "\"SMITH\"$NOTES"),
        repeated("0", "1+1"),
    };
    auto env = longRecord();
    EnvironmentScope scope(&env);
    for (const std::string& text : costly) {
        SCOPED_TRACE(text.substr(0, 120));
        Recorder r;
        const Usual result = compile(text)->eval({});
        ASSERT_EQ(r.errors.size(), 1u);
        const Error& e = r.errors[0];
        EXPECT_EQ(e.genCode, gencode::kComplexity);
        EXPECT_EQ(e.subSystem, "BASE");
        EXPECT_EQ(e.description, "Expression too costly");
        EXPECT_EQ(e.operation, text.substr(0, 200));
        // The handler's value is the evaluation's result.
        EXPECT_EQ(result.textOr(""), "substitute");
    }
}

// Errors raised again and again, each with its handler returning, are
// work too: the budget ends them with its own error last.
TEST(Budget, ErrorsWhoseHandlerReturnsAreCharged) {
    Recorder r;
    const Usual result = compile(repeated(kSets, "x+1"))->eval({});
    ASSERT_GE(r.errors.size(), 2u);
    EXPECT_EQ(r.errors.front().genCode, gencode::kArg);
    EXPECT_EQ(r.errors.back().genCode, gencode::kComplexity);
    EXPECT_EQ(result.textOr(""), "substitute");
}

TEST(Budget, LargeWorkWithinItKeepsItsResult) {
    struct Case {
        std::string text;
        const char* result;  // as type letter ":" value
    };
    // A key expression two hundred times over.
    std::string keys = "{|| 0";
    for (int i = 0; i < 200; ++i) keys += ", UPPER(NAME) + DTOS(JOINED)";
    keys += "}";
    const Case cases[] = {
        {"LEN(REPLICATE(\"ab\", 32767) + \"c\")", "N:65535"},
        {"{|x| x := SPACE(32000), LEN(x + x)}", "N:64000"},
        {"LEN(UPPER(REPLICATE(\"a\", 65535)))", "N:65535"},
        {"LEN(PADC(\"a\", 65535) + \"\")", "N:65535"},
        {"LEN(STR(1.5, 65535, 65000))", "N:65535"},
        {"LEN(TRANSFORM(1.5, REPLICATE(\"9\", 32000) + \".\" + REPLICATE(\"9\", 32000)))", "N:64001"},
        {"VAL(REPLICATE(\"9\", 65535)) > 0", "L:T"},
        {"AT(REPLICATE(\"a\", 32767) + \"b\", REPLICATE(\"a\", 65534) + \"b\")", "N:32768"},
        {"{|x| x := REPLICATE(\"a\", 65535), x = x .AND. x == x .AND. !(x < x)}", "L:T"},
        {"AT(\"SMITH\", NOTES)", "N:65001"},
        {"\"SMITH\" $ UPPER(NOTES)", "L:T"},
        {"LEN(TRIM(NOTES)) + LEN(LTRIM(NOTES))", "N:131070"},
        {"UPPER(NAME) + DTOS(JOINED) + STR(QTY, 5)", "C:SMITH     19950102   12"},
        {keys, "C:SMITH     19950102"},
    };
    auto env = longRecord();
    EnvironmentScope scope(&env);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        Recorder r;
        const Usual v = compile(c.text)->eval({});
        ASSERT_TRUE(r.errors.empty()) << r.errors[0].message();
        std::string shown(1, v.typeLetter());
        if (v.isNumber()) shown += ":" + std::to_string(std::int64_t(v.num()));
        else if (v.isLogical()) shown += v.logical() ? ":T" : ":F";
        else if (v.isText()) shown += ":" + v.text();
        EXPECT_EQ(shown, c.result);
    }
}

// Each evaluation has a budget of its own: one that uses most of it can
// be evaluated again and again, and a block evaluated by a function during
// another evaluation neither spends the caller's budget nor, running out,
// stops the caller.
TEST(Budget, EachEvaluationHasItsOwn) {
    // Just over half of a budget: twice in one evaluation is too much.
    const std::string half = "LEN(TRANSFORM(1, REPLICATE(\"9\", 40000)))";
    Recorder r;
    const auto block = compile(half);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(block->eval({}).num(), 40000);
    EXPECT_TRUE(r.errors.empty());
    compile(half + " + " + half)->eval({});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].genCode, gencode::kComplexity);

    FunctionGuard evalBlock("EVALBLOCK", [](std::span<const Usual> args) {
        return args.empty() || !args[0].isCodeblock() ? Usual() : args[0].codeblock()->eval({});
    });
    r.errors.clear();
    const Usual v = evaluate("EVALBLOCK({|| " + half + "}) + EVALBLOCK({|| " + half + "})");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(v.num(), 80000);
    const std::string costly = "{|| " + half + " + " + half + "}";
    const Usual after = evaluate("VALTYPE(EVALBLOCK(" + costly + ")) + \"!\"");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].operation, costly);
    EXPECT_EQ(after.textOr(""), "C!");  // the inner block's result was the handler's text
}

}  // namespace
}  // namespace kx::macro
