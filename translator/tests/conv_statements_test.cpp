// INIT and EXIT procedures, SET FORMAT, CALL, RUN, the single-equals
// assignment and instantiation, one table of lines per converter.
#include "translator/conv_statements.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

struct LineCase {
    const char* line;
    const char* expected;
};

template <std::size_t N>
void expectAll(std::string (*converter)(std::string_view), const LineCase (&cases)[N]) {
    for (const auto& c : cases) EXPECT_EQ(converter(c.line), c.expected) << c.line;
}

TEST(Statements, InitProceduresBecomeStartupProcedures) {
    const LineCase cases[] = {
        {"INIT PROCEDURE Setup()", "PROCEDURE Setup() _INIT2"},
        {"INIT FUNCTION Boot", "PROCEDURE Boot _INIT2"},
        {"init func Boot()", "PROC Boot() _INIT2"},
        {"init function Boot()", "PROCEDURE Boot() _INIT2"},
        {"  INIT PROC Setup // at start", "  PROC Setup _INIT2 // at start"},
        {"INIT\tPROCEDURE Setup", "PROCEDURE Setup _INIT2"},
    };
    expectAll(CONVLINEINITPROCFUNC, cases);
}

// The AutoExit number of a converted EXIT procedure.
int autoExitNumber(const std::string& converted) {
    constexpr std::string_view head = "PROCEDURE AutoExit";
    EXPECT_EQ(converted.compare(0, head.size(), head), 0) << converted;
    return std::stoi(converted.substr(head.size()));
}

TEST(Statements, ExitProceduresAreRegisteredByAnAutoExitProcedure) {
    const std::string first = CONVLINEEXITPROC("EXIT PROCEDURE Cleanup");
    const int n = autoExitNumber(first);
    EXPECT_EQ(first, "PROCEDURE AutoExit" + std::to_string(n) +
                         " _INIT2\r\n_RegisterExit(@Cleanup)\r\nRETURN\r\nPROCEDURE Cleanup");

    // Each conversion takes the next number; the name ends at "(", white
    // space or a comment, which stays on the procedure line.
    const struct {
        const char* line;
        const char* name;
        const char* procedure;
    } named[] = {
        {"EXIT PROCEDURE Bye()", "Bye", "PROCEDURE Bye()"},
        {"  exit procedure Bye () // done", "Bye", "procedure Bye () // done"},
        {"EXIT PROCEDURE Bye(x) // done", "Bye", "PROCEDURE Bye(x) // done"},
        {"EXIT PROCEDURE  Twice", "Twice", "PROCEDURE  Twice"},
        {"EXIT FUNCTION Last", "Last", "FUNCTION Last"},
    };
    int expected = n;
    for (const auto& c : named) {
        ++expected;
        EXPECT_EQ(CONVLINEEXITPROC(c.line), "PROCEDURE AutoExit" + std::to_string(expected) +
                                                " _INIT2\r\n_RegisterExit(@" + c.name + ")\r\nRETURN\r\n" + c.procedure)
            << c.line;
    }

    // Without a name there is nothing to register, and no number is used.
    const LineCase unnamed[] = {
        {"EXIT PROCEDURE", "PROCEDURE"},
        {"EXIT PROCEDURE // the end", "PROCEDURE // the end"},
    };
    expectAll(CONVLINEEXITPROC, unnamed);
    EXPECT_EQ(autoExitNumber(CONVLINEEXITPROC("EXIT PROCEDURE Again")), expected + 1);
}

TEST(Statements, SetFormatBecomesACallOfTheFormat) {
    const LineCase cases[] = {
        {"SET FORMAT TO EditCust", "EditCust()"},
        {"   set format to EditCust", "EditCust()"},
        {"SET FORMAT TO EditCust(1)", "EditCust(1)"},
        {"SET FORM\tTO\tEditCust", "EditCust()"},
        {"SET FORMAT TO EditCust   // screen", "EditCust() // screen"},
        {"SET FORMAT TO", ""},
        {"SET FORMAT TO   ", ""},
        {"SET FORMAT TO // none", ""},
    };
    expectAll(CONVLINESETFORMAT, cases);
}

TEST(Statements, CallBecomesAFunctionCall) {
    const LineCase cases[] = {
        {"CALL Init WITH a, b", "Init (a, b)"},
        {"  CALL Init", "  Init()"},
        {"call Init with  a", "Init (a)"},
        {"CALL Init // start", "Init() // start"},
        {"CALL Init WITH a // start", "Init (a) // start"},
        {"CALL Swith x", "Swith x()"},  // WITH only as a word of its own
        {"CALL Swith WITH x", "Swith (x)"},
    };
    expectAll(CONVLINECALL, cases);
}

TEST(Statements, BangBecomesRun) {
    const LineCase cases[] = {
        {"!dir", "RUN dir"},
        {"   ! dir /w", "   RUN  dir /w"},
        {"!cmd !x", "RUN cmd !x"},
    };
    expectAll(CONVLINERUN, cases);
}

TEST(Statements, SingleEqualsBecomesAnAssignmentOnlyForAPlainLeftSide) {
    const LineCase cases[] = {
        {"x = 1", "x := 1"},
        {"   nCount=nCount+1", "   nCount:=nCount+1"},
        {"M->nCount = 0", "M->nCount := 0"},
        {"m->nCount = 0", "m->nCount := 0"},
        {"aList[i + 1] = y", "aList[i + 1] := y"},
        {"aGrid[i][j[2]] = 0", "aGrid[i][j[2]] := 0"},
        {"x = y = 1", "x := y = 1"},
        {"x := 1", "x := 1"},
        {"IF x = 1", "IF x = 1"},
        {"o:Name = x", "o:Name = x"},
        {"x <= 1", "x <= 1"},
        {"x != 1", "x != 1"},
        {"Items->Qty = 1", "Items->Qty = 1"},
        {"a] = 1", "a] = 1"},
        {"=x", "=x"},
        {"no equals here", "no equals here"},
        // "==" compares; ":==" would be no Visual Objects at all.
        {"x == 1", "x == 1"},
        // Nothing on the left to assign to.
        {"  = 5", "  = 5"},
        {"[1] = 2", "[1] = 2"},
    };
    expectAll(CONVLINESINGLEEQUALSASSIGNMENT, cases);
}

TEST(Statements, InstantiationBecomesTheBraceForm) {
    const LineCase cases[] = {
        {"o := Customer():New(1, 2)", "o := Customer{1, 2}"},
        {"  o := Customer ():New (1, 2)", "  o := Customer{1, 2}"},
        {"o := customer( ) : new ( )", "o := customer{}"},
        {"o := A():New(f(1), g(2)) + 1", "o := A{f(1), g(2)} + 1"},
        // Only the first instantiation of the line.
        {"o := A():New(B():New())", "o := A{B():New()}"},
        // Blanks around operators and after commas, and in literals, stay.
        {"LOCAL o := X():New(\"a b\", 2)", "LOCAL o := X{\"a b\", 2}"},
        {"LOCAL oWin := Window():New(nil)", "LOCAL oWin := Window{nil}"},
        {"\tRETURN Counter():New()", "\tRETURN Counter{}"},
        // Literals keep their text, also a ")" in them; a comment keeps its blanks.
        {"o := Win():New(\"Stock Control\", ')')", "o := Win{\"Stock Control\", ')'}"},
        {"o := Win():New(1) // make it", "o := Win{1} // make it"},
        // No instantiation, or one whose argument list never closes: unchanged.
        {"o := Win():New(1", "o := Win():New(1"},
        {"o := Win():New(1 // )", "o := Win():New(1 // )"},
        {"? \"():NEW(\"", "? \"():NEW(\""},
        {"o := Win():Newer(1)", "o := Win():Newer(1)"},
        {"x := 1", "x := 1"},
    };
    expectAll(CONVLINEINSTANTIATOR, cases);
}

}  // namespace
}  // namespace korvex
