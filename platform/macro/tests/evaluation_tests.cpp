// Compiled expressions against Clipper's results: the schema keys of the
// dictionaries, operators, precedence and each built-in function.
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/functions.h"
#include "platform/macro/tests/fake_environment.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

namespace kx::macro {
namespace {

// A value as a test writes it: type letter, then the text STR()/DTOS() or
// the logical shows ("N:         5", "C:AB", "L:T", "D:19960314", "U:").
std::string show(const Usual& v) {
    // A number goes through Str() with its own width and decimals, so a case checks those as well
    // as the value: BC_ORDER, built as Number(7, 3, 0), shows as "N:  7" in three columns, while
    // the literal 1 shows in ten.
    std::string s(1, v.typeLetter());
    s += ':';
    switch (v.type()) {
    case Type::Number: return s + Str(v.number());
    case Type::Text: return s + v.text();
    case Type::Logical: return s + (v.logical() ? "T" : "F");
    case Type::Date: return s + DToS(v.date());
    // NIL has no text of its own, so it shows as the bare letter and colon, "U:".
    default: return s;
    }
}

// Three work areas with known values, built afresh for every test, so a field assigned in one test
// is back to its first value in the next. DDBCOLS is added first and is therefore the current
// area: an unaliased name such as BR_ID is looked up there, while the other two need their alias.
class Evaluation : public ::testing::Test {
protected:
    Evaluation() {
        // The blanks in "AB   " matter: they stand for a field five characters wide, which
        // LEN(BR_ID) and the joined keys below rely on.
        env.addArea("DDBCOLS", {{"BR_ID", Usual("AB   ")},
                                {"BC_ORDER", Usual(Number(7, 3, 0))},
                                {"BALANCE", Usual(Number(-12.5, 10, 2))},
                                {"JOINED", Usual(Date::fromYmd(1995, 12, 1))},
                                {"ACTIVE", Usual(true)},
                                {"EMPTYDATE", Usual(Date())}});
        env.addArea("DDMITEMS", {{"MENU_ID", Usual("M1   ")}, {"MI_ORDER", Usual(Number(12, 3, 0))}});
        env.addArea("DDTABLES", {{"TABLE_ALIA", Usual("cust_x    ")}, {"TABLE_FILE", Usual("Cust.dbf")}});
    }

    // Compiles and evaluates with env as the current environment. The scope ends only after show()
    // has made its string, so both steps see the same fields.
    std::string run(const std::string& text) {
        EnvironmentScope scope(&env);
        return show(compile(text)->eval({}));
    }

    kxtest::FakeEnvironment env;
};

// An expression and its result in the form that show() gives.
struct Case {
    const char* text;
    const char* expected;
};

// The key expressions the dictionaries' own schemas index on.
TEST_F(Evaluation, SchemaKeys) {
    // In the first case BR_ID keeps its three trailing blanks and STR(7, 3) adds two leading ones,
    // so five blanks stand between "AB" and "7".
    const Case cases[] = {
        {"BR_ID+STR(BC_ORDER,3)", "C:AB     7"},
        {"DDMITEMS->MENU_ID+STR(DDMITEMS->MI_ORDER, 3)", "C:M1    12"},
        {"upper(DDTABLES->table_alia)", "C:CUST_X    "},
        {"upper(ddtables->table_alias)", "C:CUST_X    "},  // significant on ten characters
        {"Upper(DDTABLES->TABLE_ALIA)+upper(DDTABLES->TABLE_FILE)", "C:CUST_X    CUST.DBF"},
        {"FIELD->br_id", "C:AB   "},
        {"_FIELD->BR_ID", "C:AB   "},
        {"STR(BALANCE,10,2)", "C:    -12.50"},
        {"DTOS(JOINED)", "C:19951201"},
        {"DTOS(EMPTYDATE)", "C:        "},
    };
    // The expression is added to the message, as every case fails at this same line.
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

// Several results tell two groupings apart: 2 ^ 3 ^ 2 is 8 ^ 2 = 64, where grouping from the right
// would give 512, and -2 ** 2 is (-2) ** 2 = 4, not -4. Text minus text moves the left side's
// trailing blanks to the end, so "AB  " - "CD" is "ABCD  ". Negating BC_ORDER keeps its width of
// three. A date plus 31 counts days, from 1 December to 1 January. JOINED < DATE() holds because
// the fake environment's today is fixed in 1996.
TEST_F(Evaluation, LiteralsAndOperators) {
    // clang-format off
    const Case cases[] = {
        {"1", "N:         1"},
        {"1.50", "N:         1.50"},
        {".5", "N:         0.5"},
        {"\"a\" + 'b' + [c]", "C:abc"},
        {".t.", "L:T"}, {".F.", "L:F"}, {".y.", "L:T"}, {".N.", "L:F"},
        {"NIL", "U:"},
        {"1 + 2 * 3", "N:         7"},
        {"(1 + 2) * 3", "N:         9"},
        {"10 / 4", "N:         2.50"},
        {"10 % 4", "N:         2"},
        {"2 ** 3", "N:         8.00"},
        {"2 ^ 3 ^ 2", "N:        64.00"},   // left to right
        {"-2 ** 2", "N:         4.00"},    // unary minus binds first
        {"- BC_ORDER", "N: -7"},
        {"7 - -2", "N:         9"},
        {"\"AB  \" - \"CD\"", "C:ABCD  "},
        {"JOINED + 31", "D:19960101"},
        {"JOINED - 1", "D:19951130"},
        {"(1, 2, 3)", "N:         3"},
        {"1 = 1 .AND. 2 < 3", "L:T"},
        {".NOT. 1 = 2", "L:T"},       // .NOT. is looser than the comparison
        {"!ACTIVE .OR. BC_ORDER > 5", "L:T"},
        {"ACTIVE .AND. .F.", "L:F"},
        {"\"BC\" $ \"ABCD\"", "L:T"},
        {"\"\" $ \"ABCD\"", "L:F"},
        {"\"X\" $ \"ABCD\"", "L:F"},
        {"1 <> 2", "L:T"}, {"1 # 1", "L:F"}, {"1 != 2", "L:T"},
        {"2 >= 2 .AND. 2 <= 2 .AND. !(2 > 2) .AND. !(2 < 2)", "L:T"},
        {"NIL = NIL", "L:T"},
        {"1 == 1.0", "L:T"},
        {"JOINED == JOINED", "L:T"},
        {"JOINED < DATE()", "L:T"},
        {".F. < .T.", "L:T"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

// Text comparison with SET EXACT off compares over the right text's
// length; == compares exactly; SET EXACT on ignores trailing blanks.
TEST_F(Evaluation, TextComparison) {
    // One expression with its result under each setting. "ABC" > "AB" shows the difference well:
    // with EXACT off only two characters are compared, which makes the texts equal and the answer
    // false; with EXACT on the longer text is greater.
    struct ExactCase {
        const char* text;
        bool exactOff;
        bool exactOn;
    };
    // clang-format off
    const ExactCase cases[] = {
        {"\"ABC\" = \"AB\"", true, false},
        {"\"AB\" = \"ABC\"", false, false},
        {"\"ABC\" = \"\"", true, false},
        {"\"AB \" = \"AB\"", true, true},
        {"\"AB\" = \"AB \"", false, true},
        {"\"ABC\" == \"AB\"", false, false},
        {"\"AB\" == \"AB\"", true, true},
        {"\"ABC\" != \"AB\"", false, true},
        {"\"ABC\" >= \"AB\"", true, true},
        {"\"ABC\" > \"AB\"", false, true},
        {"BR_ID = \"AB\"", true, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Set again for each case, since the same env serves the whole loop and the case before
        // left EXACT on.
        env.exact_ = false;
        EXPECT_EQ(run(c.text), c.exactOff ? "L:T" : "L:F") << c.text << " (EXACT OFF)";
        env.exact_ = true;
        EXPECT_EQ(run(c.text), c.exactOn ? "L:T" : "L:F") << c.text << " (EXACT ON)";
    }
}

// The numeric cases fix width and rounding. STR() without a width takes the number's own, three
// for BC_ORDER, and shows stars when the digits don't fit. Halves round away from zero: 2.5 gives
// 3, -2.5 gives -3 and ROUND(1250, -2) gives 1300. ROUND(1.005, 2) must be 1.01 although the
// nearest binary double lies just below 1.005. INT() cuts towards zero. An impossible date in
// CTOD() becomes the empty date, eight blanks in DTOS(). PADL() of too long a text keeps its left
// part. DELETED(), RECNO() and DATE() answer from the fake's defaults.
TEST_F(Evaluation, Functions) {
    const Case cases[] = {
        {"UPPER(\"abc1\")", "C:ABC1"},
        {"lower(\"ABC1\")", "C:abc1"},
        {"STR(5)", "C:         5"},
        {"STR(BC_ORDER)", "C:  7"},
        {"STR(3.456, 6, 2)", "C:  3.46"},
        {"STR(2.5, 3)", "C:  3"},
        {"STR(-2.5, 3)", "C: -3"},
        {"STR(1234, 3)", "C:***"},
        {"STR(1.5, , 2)", "C:         1.50"},
        {"STRZERO(7, 3)", "C:007"},
        {"STRZERO(-5, 4)", "C:-005"},
        {"VAL(\"12.50\") + 1", "N:        13.50"},
        {"SUBSTR(\"ABCDE\", 2, 3)", "C:BCD"},
        {"SUBSTR(\"ABCDE\", -2)", "C:DE"},
        {"SUBSTR(\"ABCDE\", 9)", "C:"},
        {"LEFT(\"ABCDE\", 2) + RIGHT(\"ABCDE\", 2)", "C:ABDE"},
        {"TRIM(\" A \") + RTRIM(\" B \") + LTRIM(\" C \") + ALLTRIM(\" D \")", "C: A BC D"},
        {"PADR(\"AB\", 4) + \"|\"", "C:AB  |"},
        {"PADL(\"AB\", 4, \"*\")", "C:**AB"},
        {"PADR(BC_ORDER, 4, \".\")", "C:7..."},
        {"PADL(\"ABCDEF\", 3)", "C:ABC"},
        {"PADR(JOINED, 10)", "C:12/01/95  "},
        {"PADR(.T., 3) + PADR(\"A\", \"3\")", "C:"},
        {"DTOC(JOINED)", "C:12/01/95"},
        {"DTOS(CTOD(\"03/14/96\"))", "C:19960314"},
        {"DTOS(CTOD(\"13/45/96\"))", "C:        "},
        {"LEN(BR_ID)", "N:         5"},
        {"IIF(ACTIVE, \"yes\", \"no\")", "C:yes"},
        {"IF(.F., 1, 2)", "N:         2"},
        {"EMPTY(\"  \") .AND. EMPTY(0) .AND. EMPTY(EMPTYDATE) .AND. !EMPTY(BR_ID)", "L:T"},
        {"DELETED()", "L:F"},
        {"RECNO()", "N:         1"},
        {"DTOS(DATE())", "C:19960314"},
        {"YEAR(JOINED)", "N: 1995"},
        {"MONTH(JOINED)", "N: 12"},
        {"DAY(JOINED)", "N:  1"},
        {"INT(7.9)", "N:         7"},
        {"INT(-7.9)", "N:        -7"},
        {"ABS(BALANCE)", "N:     12.50"},
        {"ROUND(2.345, 2)", "N:         2.35"},
        {"ROUND(1.005, 2)", "N:         1.01"},
        {"ROUND(-2.5, 0)", "N:        -3"},
        {"ROUND(1250, -2)", "N:      1300"},
        {"VALTYPE(JOINED)", "C:D"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

// TRANSFORM() hands the picture to the run time's formatter.
TEST_F(Evaluation, TransformPictures) {
    // An empty picture leaves the text as it is, trailing blanks included.
    const Case cases[] = {
        {"TRANSFORM(\"abc\", \"@!\")", "C:ABC"},
        {"TRANSFORM(1234.5, \"9,999.99\")", "C:1,234.50"},
        {"TRANSFORM(BR_ID, \"\")", "C:AB   "},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

// DESCEND() turns the order of each type around; for a date it answers a number.
TEST_F(Evaluation, Descend) {
    // "A" is byte 65, and 256 - 65 = 191 is \xBF. A negated number keeps its width, ten for the
    // literal and three for BC_ORDER.
    const Case cases[] = {
        {"DESCEND(\"A\")", "C:\xBF"},
        {"DESCEND(7)", "N:        -7"},
        {"DESCEND(BC_ORDER)", "N: -7"},
        {"DESCEND(.T.)", "L:F"},
        {"DESCEND(JOINED) < DESCEND(JOINED - 1)", "L:T"},
        {"DESCEND(EMPTYDATE)", "N:         0"},
        {"VALTYPE(DESCEND(JOINED))", "C:N"},
        {"DESCEND(\"B\") < DESCEND(\"A\")", "L:T"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
    // The expected text is worked out from dayNumber(), so the test doesn't depend on the day from
    // which dates are counted. The cast comes before the minus so that the negation is done in a
    // signed type.
    EXPECT_EQ(run("DESCEND(JOINED)"), "N:" + Str(Number(-std::int64_t(Date::fromYmd(1995, 12, 1).dayNumber()))));
    // Each byte b becomes (256 - b) mod 256, so NUL stays NUL.
    EXPECT_EQ(show(Descend(Usual(std::string("\x00\x01\xFF", 3)))), std::string("C:\x00\xFF\x01", 5));
}

TEST_F(Evaluation, BlockParametersAndAssignment) {
    // This test calls compile() directly and not through run(), so it needs a scope of its own,
    // held to the end.
    EnvironmentScope scope(&env);
    // The parameter is declared as B and used as b: parameter names match in any case.
    auto add = compile("{|a, B| a + b}");
    EXPECT_EQ(add->paramCount(), 2);
    EXPECT_EQ(show(add->eval(std::vector<Usual>{Usual(2), Usual(3)})), "N:         5");
    // Missing arguments are NIL; extra ones are ignored.
    EXPECT_EQ(show(compile("{|a, b| b}")->eval(std::vector<Usual>{Usual(1)})), "U:");
    EXPECT_EQ(show(compile("{|a| a}")->eval(std::vector<Usual>{Usual(1), Usual(2)})), "N:         1");
    // A parameter shadows a field of the same name.
    EXPECT_EQ(show(compile("{|br_id| br_id}")->eval(std::vector<Usual>{Usual("P")})), "C:P");
    // := assigns the parameter, a field, or an aliased field.
    EXPECT_EQ(show(compile("{|a| a := a * 2, a + 1}")->eval(std::vector<Usual>{Usual(4)})), "N:         9");
    // The assignment yields the assigned value and also changes env, which the separately compiled
    // read on the next line confirms; the two must stay in this order.
    EXPECT_EQ(show(compile("BR_ID := \"ZZ\"")->eval({})), "C:ZZ");
    EXPECT_EQ(show(compile("BR_ID")->eval({})), "C:ZZ");
    // The fake replaces the whole value, so the field afterwards shows in the literal's ten
    // columns and no longer in its former three.
    compile("DDMITEMS->MI_ORDER := 3")->eval({});
    EXPECT_EQ(show(compile("DDMITEMS->MI_ORDER")->eval({})), "N:         3");
    // An empty block yields NIL.
    EXPECT_EQ(show(compile("{|| }")->eval({})), "U:");
    // A nested block literal is a value.
    const Usual inner = compile("{|| {|x| x + 1}}")->eval({});
    // Stops the test here if the value is no block, because the next lines use codeblock().
    ASSERT_TRUE(inner.isCodeblock());
    EXPECT_EQ(inner.codeblock()->text(), "{|x| x + 1}");
    EXPECT_EQ(show(inner.codeblock()->eval(std::vector<Usual>{Usual(1)})), "N:         2");
}

TEST_F(Evaluation, ShortcutsEvaluateOnlyWhatDecides) {
    // The right side would raise "Undefined function" if it were evaluated.
    const Case cases[] = {
        {".F. .AND. NOSUCHFUNC()", "L:F"},
        {".T. .OR. NOSUCHFUNC()", "L:T"},
        {"IIF(.T., 1, NOSUCHFUNC())", "N:         1"},
    };
    // Turns any raised error into a test failure. It returns NIL so that the remaining cases still
    // run.
    HandlerGuard guard([](const Error& e) -> Usual {
        ADD_FAILURE() << e.message();
        return {};
    });
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

// The text stays as written, in its own case. No environment is set here, so compiling must not
// need the field to exist; names are looked up at evaluation.
TEST_F(Evaluation, KeepsItsText) {
    const auto block = compile("upper(table_alia)");
    EXPECT_EQ(block->text(), "upper(table_alia)");
    EXPECT_EQ(block->paramCount(), 0);
    EXPECT_EQ(compile("{|a| a}")->text(), "{|a| a}");
}

// A plain TEST without fixture or scope, so there is no current environment. The three functions
// must still answer with a value of their usual type and raise nothing; a field name raises one
// error.
TEST(EvaluationWithoutEnvironment, SeesNoFields) {
    std::vector<Error> raised;
    // The handler collects errors instead of failing, and its NIL lets eval() return so that they
    // can be counted afterwards.
    HandlerGuard guard([&](const Error& e) {
        raised.push_back(e);
        return Usual();
    });
    EXPECT_TRUE(compile("DELETED()")->eval({}).isLogical());
    EXPECT_EQ(compile("RECNO()")->eval({}).num(), 0);
    EXPECT_TRUE(compile("DATE()")->eval({}).isDate());
    // Has to come before NAME is evaluated, which adds the expected error.
    EXPECT_TRUE(raised.empty());
    compile("NAME")->eval({});
    // An assertion that stops the test, since raised[0] is read next.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, gencode::kNoVar);
}

// The two record numbers differ, so RECNO() tells which environment is current.
TEST(EnvironmentScopeTest, NestsAndRestores) {
    kxtest::FakeEnvironment outer, inner;
    outer.recNo_ = 1;
    inner.recNo_ = 2;
    EXPECT_EQ(currentEnvironment(), nullptr);
    {
        EnvironmentScope a(&outer);
        {
            EnvironmentScope b(&inner);
            EXPECT_EQ(compile("RECNO()")->eval({}).num(), 2);
        }
        // The end of the inner scope must bring back the outer environment, not clear it to null.
        EXPECT_EQ(compile("RECNO()")->eval({}).num(), 1);
    }
    EXPECT_EQ(currentEnvironment(), nullptr);
}

// "table_alias" has eleven characters and loses the last. BR_ID and BR_ID2 differ within the first
// ten, so a name is not matched by its mere beginning.
TEST(Names, SignificantOnTenCharactersAnyCase) {
    EXPECT_EQ(significantName("table_alias"), "TABLE_ALIA");
    EXPECT_TRUE(sameName("table_alias", "TABLE_ALIA"));
    EXPECT_TRUE(sameName("Br_Id", "BR_ID"));
    EXPECT_FALSE(sameName("BR_ID", "BR_ID2"));
    EXPECT_FALSE(sameName("", "A"));
}

}  // namespace
}  // namespace kx::macro
