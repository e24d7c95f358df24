// How the compiler and the evaluator report faults: syntax errors when
// compiling, unknown names and bad operands only when evaluating, and the
// handler's value standing in for the failed operation.
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/functions.h"
#include "platform/macro/tests/fake_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kx::macro {
namespace {

// Records each error and answers a marker value.
struct Recorder {
    // Declared before the guard, so it is destroyed after it and the handler never writes to a
    // dead vector. The handler captures this, so a Recorder must stay where it was built.
    std::vector<Error> errors;
    HandlerGuard guard{[this](const Error& e) {
        errors.push_back(e);
        return Usual("substitute");
    }};
};

// Each text goes through both entries: compile() raises one error and still answers a block, while
// tryCompile() answers null and hands the message back.
TEST(SyntaxErrors, AreRaisedWhenCompiling) {
    // clang-format off
    const char* texts[] = {
        "",
        "1 +",
        "(1",
        "1)",
        "\"open",
        "[open",
        "UPPER(\"a\"",
        "a b",
        "1 := 2",
        "{|a| a",
        "{|a, a| a}",
        "{|1| 1}",
        "IIF(.T., 1)",
        "A->",
        "A->1",
        "&macro",
        "@",
        ".AND.",
    };
    // clang-format on
    for (const char* text : texts) {
        // A new one for each text, so that the count below covers this text alone.
        Recorder r;
        const auto block = compile(text);
        ASSERT_NE(block, nullptr) << text;
        ASSERT_EQ(r.errors.size(), 1u) << text;
        EXPECT_EQ(r.errors[0].genCode, gencode::kSyntax) << text;
        EXPECT_EQ(r.errors[0].subSystem, "BASE");
        // The operation equals the whole text only because these texts are shorter than the 200
        // bytes at which it is cut.
        EXPECT_EQ(r.errors[0].operation, text);
        EXPECT_NE(r.errors[0].description.find("position"), std::string::npos) << r.errors[0].description;
        // The block compile() answers yields the handler's value and keeps the text.
        EXPECT_EQ(block->text(), text);
        // Evaluated after the count was checked, so the single error is known to come from
        // compiling.
        EXPECT_EQ(block->eval({}).textOr(""), "substitute");

        std::string message;
        EXPECT_EQ(tryCompile(text, &message), nullptr) << text;
        EXPECT_FALSE(message.empty());
    }
}

// Positions count from 1. UPPER(NAME has ten characters, so its end is position 11; in the second
// text the open quote is the fifth character.
TEST(SyntaxErrors, DescribeWhatIsWrongAndWhere) {
    std::string message;
    tryCompile("UPPER(NAME", &message);
    EXPECT_EQ(message, "\")\" expected, found the end of the text at position 11");
    tryCompile("A + \"B", &message);
    EXPECT_EQ(message, "expression expected, found a text without its closing delimiter at position 5");
}

TEST(RuntimeErrors, AreRaisedWhenEvaluating) {
    kxtest::FakeEnvironment env;
    env.addArea("CUST", {{"NAME", Usual("Smith")}, {"QTY", Usual(3)}});
    // The scope is given the environment's address, so env is declared first and outlives it.
    EnvironmentScope scope(&env);
    struct Case {
        const char* text;
        int genCode;
        const char* operation;
        int subCode;
    };
    // In each case the failing operation is the root of the tree. An unknown alias is reported by
    // the alias alone, but M-> and memvar-> count as known, so there the missing variable is
    // reported with its alias. Assigning to an unknown name fails with the same codes as reading
    // it.
    const Case cases[] = {
        {"NOSUCHFUNC(NAME)", gencode::kNoFunc, "NOSUCHFUNC", 1001},
        {"NOSUCH", gencode::kNoVar, "NOSUCH", 1003},
        {"CUST->NOSUCH", gencode::kNoVar, "CUST->NOSUCH", 1003},
        {"OTHER->NAME", gencode::kNoAlias, "OTHER", 1002},
        {"NOSUCH := 1", gencode::kNoVar, "NOSUCH", 1003},
        {"OTHER->NAME := 1", gencode::kNoAlias, "OTHER", 1002},
        {"M->NAME", gencode::kNoVar, "M->NAME", 1003},
        {"memvar->x := 1", gencode::kNoVar, "memvar->x", 1003},
        {"NAME + QTY", gencode::kArg, "+", 1081},
        {"NAME * 2", gencode::kArg, "*", 1083},
        {"NAME = QTY", gencode::kArg, "=", 1071},
        {"NAME < QTY", gencode::kArg, "<", 1073},
        {"QTY $ NAME", gencode::kArg, "$", 1109},
        {"QTY .AND. .T.", gencode::kArg, ".AND.", 1078},
        {".NOT. QTY", gencode::kArg, ".NOT.", 1077},
        {"-NAME", gencode::kArg, "-", 1080},
        {"QTY / 0", gencode::kZeroDiv, "/", 1340},
        {"QTY % 0", gencode::kZeroDiv, "%", 1341},
        {"UPPER(QTY)", gencode::kArg, "UPPER", 1102},
        {"SUBSTR(NAME)", gencode::kArg, "SUBSTR", 1110},
        {"STR(NAME)", gencode::kArg, "STR", 1099},
        {"DTOS(NAME)", gencode::kArg, "DTOS", 1120},
        {"LEN(QTY)", gencode::kArg, "LEN", 1111},
        {"IIF(QTY, 1, 2)", gencode::kArg, "IIF", 0},
    };
    for (const auto& c : cases) {
        const auto block = tryCompile(c.text);
        ASSERT_NE(block, nullptr) << c.text;  // compiling is no error
        // Created after compiling, so what it records comes from the evaluation.
        Recorder r;
        // With the failure at the root, the handler's value is the result of the whole expression.
        EXPECT_EQ(block->eval({}).textOr(""), "substitute") << c.text;
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        EXPECT_EQ(r.errors[0].genCode, c.genCode) << c.text;
        EXPECT_EQ(r.errors[0].operation, c.operation) << c.text;
        EXPECT_EQ(r.errors[0].subCode, c.subCode) << c.text;
        EXPECT_EQ(r.errors[0].subSystem, "BASE") << c.text;
    }
}

TEST(RuntimeErrors, OperandErrorsCarryTheOperands) {
    Recorder r;
    compile("\"A\" + 1")->eval({});
    ASSERT_EQ(r.errors.size(), 1u);
    // Fatal checks, because the elements are read by index below.
    ASSERT_TRUE(r.errors[0].args.isArray());
    ASSERT_EQ(r.errors[0].args.elements().size(), 2u);
    EXPECT_EQ(r.errors[0].args.elements()[0].text(), "A");
    EXPECT_EQ(r.errors[0].args.elements()[1].num(), 1);
}

TEST(RuntimeErrors, TheHandlersValueCarriesOn) {
    Recorder r;
    // The substitute for the failed UPPER() is a text, so the + goes on.
    EXPECT_EQ(compile("UPPER(1) + \"!\"")->eval({}).textOr(""), "substitute!");
    // A second error would mean that the addition had rejected the substitute.
    EXPECT_EQ(r.errors.size(), 1u);
}

// Names count by their first ten characters in upper case: MyKeyFunction becomes MYKEYFUNCT and
// finds the function, while mykeyfunc stays one character short. Compiling before registering
// shows that the lookup happens at evaluation.
TEST(UserFunctions, ByNameOnTenCharactersAnyCase) {
    const auto block = compile("MyKeyFunction(\"x\") + mykeyfunc(\"y\")");  // compiled before registering
    FunctionGuard f("MYKEYFUNCT", [](std::span<const Usual> args) { return Usual("<" + args[0].text() + ">"); });
    EXPECT_TRUE(functionExists("mykeyfunctXYZ"));
    EXPECT_FALSE(functionExists("mykeyfunc"));
    Recorder r;  // "mykeyfunc" has only nine characters: another name
    // The first call yields "<x>", the unknown second one the handler's text, and the + joins
    // them.
    EXPECT_EQ(block->eval({}).textOr(""), "<x>substitute");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].genCode, gencode::kNoFunc);
}

TEST(UserFunctions, GuardRemovesAndBuiltinsWin) {
    {
        FunctionGuard f("ZZTEMP", [](std::span<const Usual>) { return Usual(1); });
        // Registering under a built-in's name is accepted, but calls still reach the built-in.
        FunctionGuard upper("UPPER", [](std::span<const Usual>) { return Usual("user"); });
        EXPECT_EQ(evaluate("ZZTEMP()").num(), 1);
        EXPECT_EQ(evaluate("UPPER(\"a\")").text(), "A");
    }
    EXPECT_FALSE(functionExists("ZZTEMP"));
    // Still true after the guard has removed the user's UPPER, because the built-in answers.
    EXPECT_TRUE(functionExists("upper"));
    EXPECT_TRUE(functionExists("iif"));
    // False because the guard's destructor has already erased the entry.
    EXPECT_FALSE(unregisterFunction("ZZTEMP"));
}

// Every key and FOR expression that another xBase tool wrote into the
// reference index files compiles.
TEST(ForeignIndexes, KeyAndForExpressionsCompile) {
    std::ifstream in(std::string(KORVEX_FIXTURES_DIR) + "/xbase/ORDERS.tsv");
    ASSERT_TRUE(in) << "fixture ORDERS.tsv missing";
    std::string line;
    std::getline(in, line);  // header: dir table index_file tag key for ...
    int rows = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
        ASSERT_GE(cols.size(), 6u) << line;
        // Column 4 is the key and column 5 the FOR expression. An empty one is skipped, since an
        // empty text is a syntax error.
        for (const std::string& text : {cols[4], cols[5]}) {
            if (text.empty()) continue;
            std::string error;
            EXPECT_NE(tryCompile(text, &error), nullptr) << text << ": " << error;
        }
        ++rows;
    }
    // Without this, a fixture holding only its header would pass.
    EXPECT_GT(rows, 0);
}

// No expression makes a text beyond the run time's limit, however it
// doubles or pads, and huge numeric arguments are no undefined behaviour.
TEST(Limits, LongTextsOverflow) {
    struct Case {
        const char* text;
        const char* operation;
    };
    // Each result would exceed 65535 characters: REPLICATE would make 2 * 40000 = 80000, and a + a
    // as many. In the STRZERO case the width is small and the decimals are huge.
    const Case cases[] = {
        {"SPACE(70000)", "SPACE"},
        {"REPLICATE(\"ab\", 40000)", "REPLICATE"},
        {"PADL(\"a\", 1000000000000)", "PADL"},
        {"STR(1, 1000000000000)", "STR"},
        {"STRZERO(1, 5, 1000000000000)", "STRZERO"},
        {"{|a| a := SPACE(40000), a + a}", "+"},
        {"{|a| a := SPACE(40000), a - a}", "-"},
    };
    for (const auto& c : cases) {
        Recorder r;
        compile(c.text)->eval({});
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        EXPECT_EQ(r.errors[0].genCode, gencode::kStrOverflow) << c.text;
        EXPECT_EQ(r.errors[0].operation, c.operation) << c.text;
    }
    Recorder r;
    EXPECT_EQ(evaluate("LEN(SPACE(65535))").num(), 65535);
    // 10^21 does not fit a 64-bit integer, and converting such a floating-point value directly
    // would be undefined, so counts need limiting first.
    EXPECT_EQ(evaluate("SUBSTR(\"ABC\", -1000000000000000000000, 1000000000000000000000)").text(), "ABC");
    EXPECT_EQ(evaluate("LEFT(\"ABC\", 1000000000000000000000)").text(), "ABC");
    EXPECT_EQ(evaluate("ROUND(1.5, 1000000000)").num(), 1.5);
    // Counts that make nothing: the work is the result's, not the count's.
    EXPECT_EQ(evaluate("REPLICATE(\"\", 2000000000)").text(), "");
    EXPECT_EQ(evaluate("LEN(REPLICATE(\"\", 1000000000000) + REPLICATE(\"ab\", -2000000000))").num(), 0);
    // The needle is 32768 long and its "b" can match only at position 65535, so it starts at 65535
    // - 32768 + 1 = 32768. Comparing afresh at each start would take about a billion steps.
    EXPECT_EQ(evaluate("AT(REPLICATE(\"a\", 32767) + \"b\", REPLICATE(\"a\", 65534) + \"b\")").num(), 32768);
    // The + binds tighter than $, so the needle is the whole sum, and its "b" occurs nowhere in
    // the searched text.
    EXPECT_EQ(evaluate("REPLICATE(\"a\", 32767) + \"b\" $ REPLICATE(\"a\", 65535)").logical(), false);
    // Also shows that none of these evaluations ran out of its work budget.
    EXPECT_TRUE(r.errors.empty());
}

// No input exhausts the stack: deep nesting and long chains are syntax errors.
TEST(Limits, DeepOrHugeTextsAreSyntaxErrors) {
    const std::string deep = std::string(10000, '(') + "1" + std::string(10000, ')');
    const std::string minuses = std::string(10000, '-') + "1";
    const std::string nots = std::string(10000, '!') + ".T.";
    // No brackets here: a chain of 5000 additions makes a tall tree even though the text looks
    // flat.
    std::string chainText = "1";
    for (int i = 0; i < 5000; ++i) chainText += "+1";
    const std::string chain = chainText;
    std::string nestedText = "1";
    // Each level adds a chain of 100 additions, a call and a block. Neither 60 levels nor one
    // chain is extreme alone, so the height has to be carried through arguments and nested blocks.
    // The text has about 13000 characters, well below the length limit.
    for (int i = 0; i < 60; ++i) {
        std::string terms = "1";
        for (int t = 0; t < 100; ++t) terms += "+1";
        nestedText = "{|| " + terms + " + EMPTY(" + nestedText + ")}";
    }
    const std::string nested = nestedText;
    const std::string huge(kMaxTextLength + 1, ' ');
    for (const std::string* text : {&deep, &minuses, &nots, &chain, &nested, &huge}) {
        std::string error;
        EXPECT_EQ(tryCompile(*text, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // Nesting within the limit is fine.
    const std::string ok = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_NE(tryCompile(ok), nullptr);
}

}  // namespace
}  // namespace kx::macro
