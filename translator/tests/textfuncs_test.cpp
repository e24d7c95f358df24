// The translator's text functions, case by case.
#include "translator/textfuncs.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// Runs each text function over a table of inputs and expected results, printing the input when a
// row fails. The tests share no state, so a row can be added or moved freely. Positions come in
// two conventions that must not be mixed: ATWHITE counts from 1 and gives 0 for nothing found,
// while statementSeparators gives offsets from 0. Most functions are judged by their return value
// alone, but COMMENTSTRIP also changes its argument.
TEST(TextFuncs, WhiteSpaceIsBlankOrTab) {
    struct Case {
        const char* text;
        const char* right;
        const char* left;
        const char* leading;
    };
    const Case cases[] = {
        {" \t X \t ", " \t X", "X \t ", " \t "},
        {"X", "X", "X", ""},
        {"", "", "", ""},
        {" \t\t ", "", "", " \t\t "},
        {"\tA B\t", "\tA B", "A B\t", "\t"},
        {"\rX\r", "\rX\r", "\rX\r", ""},  // CR is no white space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RTRIMWHITE(c.text), c.right) << c.text;
        EXPECT_EQ(LTRIMWHITE(c.text), c.left) << c.text;
        EXPECT_EQ(GETLEADINGWHITESPACE(c.text), c.leading) << c.text;
    }
}

// One blank or TAB directly before the mark goes with the comment, and white space before that is
// dropped from both parts. "X := 1    && note" gives "X := 1" and " && note", so joining the two
// does not always restore the line.
TEST(TextFuncs, CommentStrip) {
    struct Case {
        const char* text;
        const char* rest;
        const char* comment;
    };
    // clang-format off
    const Case cases[] = {
        {"X := 1 // note", "X := 1", " // note"},
        {"X := 1 && note", "X := 1", " && note"},
        {"X := 1    && note", "X := 1", " && note"},
        {"X \t// c", "X", "\t// c"},
        {"X//c", "X", "//c"},
        {"X := 1 && a // b", "X := 1 && a", " // b"},  // "//" wins over an earlier "&&"
        {"// all of it", "", "// all of it"},
        {"  // indented", "", " // indented"},
        {"? \"http://x\"", "? \"http:", "//x\""},      // quotes are not looked at
        {"NO COMMENT", "NO COMMENT", ""},
        {"", "", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A string of its own is needed because the call cuts the comment off its argument; the
        // remaining text can be checked only after the call.
        std::string text = c.text;
        EXPECT_EQ(COMMENTSTRIP(text), c.comment) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// The earliest white space counts, whichever kind it is: "A\tB C" gives 2 for the TAB, although a
// blank follows later.
TEST(TextFuncs, AtWhite) {
    struct Case {
        const char* text;
        int at;
    };
    const Case cases[] = {
        {"AB CD", 3}, {"AB\tCD", 3}, {"A\tB C", 2}, {"AB C\tD", 3}, {"ABC", 0}, {"", 0}, {" A", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ATWHITE(c.text), c.at) << c.text;
}

// The line must begin with the word and have a blank or TAB right after it, so "USE" alone fails.
// A blank at the end of the word is matched as part of it: "USE " needs the two blanks of "USE
// X".
TEST(TextFuncs, CompareWithTrailingWhiteSpace) {
    struct Case {
        const char* line;
        const char* word;
        bool result;
    };
    // clang-format off
    const Case cases[] = {
        {"USE X", "USE", true},  {"USE\tX", "USE", true}, {"USE ", "USE", true},
        {"USE", "USE", false},   {"USEX", "USE", false},  {"US", "USE", false},
        {"USE  X", "USE ", true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(COMPAREWITHTRAILINGWHITESPACE(c.line, c.word), c.result) << c.line << "|" << c.word;
}

// A keyword of four letters or more may be shortened to no fewer than four, and any further
// letters given must agree: "RELEA" passes, "RELX" and "RELEASEX" do not. In a form of several
// words, each is shortened and compared separately, and any run of white space may stand between
// them.
TEST(TextFuncs, CodeWordStartLine) {
    struct Case {
        const char* line;
        const char* keyword;
        // When set, a keyword with a placeholder such as "<x>" matches only if something other
        // than white space stands in its place. "SET FILTER TO " therefore fails; a keyword
        // without a placeholder is unaffected.
        bool need;
        bool result;
    };
    // clang-format off
    const Case cases[] = {
        {"RELEASE", "RELEASE", false, true},
        {"RELE ALL", "RELEASE", false, true},
        {"RELEA X", "RELEASE", false, true},
        {"RELEASE ALL", "RELEASE", false, true},
        {"RELE", "RELEASE", false, true},
        {"RELEASEX", "RELEASE", false, false},
        {"REL", "RELEASE", false, false},
        {"REL X", "RELEASE", false, false},
        {"RELX ALL", "RELEASE", false, false},
        // fewer than four letters: only the whole line
        {"DO", "DO", false, true},
        {"DO X", "DO", false, false},
        // an argument placeholder
        {"SET FILTER TO X > 1", "SET FILTER TO <x>", true, true},
        {"SET FILTER TO    X", "SET FILTER TO <x>", true, true},
        {"SET FILTER TO", "SET FILTER TO <x>", true, false},
        {"SET FILTER TO ", "SET FILTER TO <x>", true, false},
        {"SET FILT X", "SET FILTER TO <x>", true, false},  // TO is missing
        {"SET FILT TO X", "SET FILTER TO <x>", true, true},  // each word abbreviated on its own
        {"SET FILTER TO X", "SET FILTER TO <x>", false, true},
        {"SET FILTERX", "SET FILTER TO <x>", true, false},
        {"RELEASE ALL", "RELEASE", true, true},  // no placeholder: the plain test
        // every word of a multi-word form must match
        {"APPEND BLANK", "APPEND BLANK", false, true},
        {"APPE BLAN", "APPEND BLANK", false, true},
        {"APPEND FROM X SDF", "APPEND BLANK", false, false},
        {"APPEND NEXT 14 FROM X", "APPEND BLANK", false, false},
        {"APPEND", "APPEND BLANK", false, false},
        {"CLOS INDE", "CLOSE INDEXES", false, true},
        {"CLOSE ALTERNATE", "CLOSE ALL", false, false},
        {"CLOSE\tALL", "CLOSE ALL", false, true},
        {"SET  ORDE  TO 2", "SET ORDER TO", false, true},
        {"SETORDER TO 2", "SET ORDER TO", false, false},
        // a name followed by an operator is an expression
        {"SKIPCOUNT := 0", "SKIP", false, false},
        {"SKIP := 1", "SKIP", false, false},
        {"SKIP -1", "SKIP", false, true},
        {"FIELD = \"X\"", "FIELD", false, false},
        {"SELECT += 1", "SELECT", false, false},
        {"RELEASE++", "RELEASE", false, false},
        {"CALL ->X", "CALL", false, false},
        {"SELE :Y", "SELECT", false, false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CODEWORDSTARTLINE(c.line, c.keyword, c.need), c.result)
            << c.line << "|" << c.keyword << "|" << c.need;
}

// The keyword alone does not decide; what follows it matters. "INIT PROCEDURE SETUP" starts an
// entity but "INIT SCREEN" does not, and an operator or parenthesis, as in "METHOD := 1" or
// "PROC(1)", makes the word an ordinary name. A bare "PROCEDURE" still counts.
TEST(TextFuncs, EntityStartsAreWholeWordsBeforeAName) {
    struct Case {
        const char* line;
        EntityKind kind;
    };
    const Case cases[] = {
        {"FUNCTION FOO()", EntityKind::Entity},
        {"FUNC FOO", EntityKind::Entity},
        {"PROCEDURE", EntityKind::Entity},
        {"PROCEDURE // NOTHING YET", EntityKind::Entity},
        {"METH SHOW() CLASS X", EntityKind::Entity},
        {"CLASS ORDER FROM BASE", EntityKind::Entity},
        {"CLAS ORDER", EntityKind::Entity},
        {"INIT PROCEDURE SETUP", EntityKind::Entity},
        {"EXIT FUNC DONE", EntityKind::Entity},
        {"ASSIGN NAME(C) CLASS ORDER", EntityKind::Entity},
        {"ASSIGN := 1", EntityKind::None},
        {"STATIC FUNCTION HELPER(A)", EntityKind::Static},
        {"STAT PROC X", EntityKind::Static},
        {"STATI FUNCT X", EntityKind::Static},
        // names and statements that begin with the same letters
        {"PROCESSORDERS()", EntityKind::None},
        {"FUNCTIONKEYS := 0", EntityKind::None},
        {"CLASSNAME := \"\"", EntityKind::None},
        {"METHOD := 1", EntityKind::None},
        {"CLASS := 2", EntityKind::None},
        {"INIT := 2", EntityKind::None},
        {"INIT SCREEN", EntityKind::None},
        {"EXIT", EntityKind::None},
        {"STATIC NCOUNT := 0", EntityKind::None},
        {"STATIC FUNCTIONS", EntityKind::None},
        {"PROC(1)", EntityKind::None},
        {"PRO X", EntityKind::None},
        {"", EntityKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(entityStartOf(c.line), c.kind) << c.line;
}

// Unlike the rows for entityStartOf, these texts have mixed case, leading white space and several
// lines. In the AutoExit1 text only the first and last of four lines are starts, which gives 2.
TEST(TextFuncs, EntityStartsAreCountedLineByLineAsWritten) {
    struct Case {
        const char* text;
        std::size_t starts;
    };
    const Case cases[] = {
        {"FUNCTION Foo()", 1},
        {"  \tstatic\tfunc Helper(a)", 1},
        {"PROCEDURE AutoExit1 _INIT2\r\n_RegisterExit(@Bye)\r\nRETURN\r\nPROCEDURE Bye", 2},
        {"assign Name(c) CLASS Order  // the setter", 1},
        {"FUNCTION NOW()\nRETURN Time()", 1},
        // what begins with an entity's letters and starts none
        {"Functions := 1", 0},
        {"ProcessOrders()", 0},
        {"STATIC nCount := 0", 0},
        {"   Cust:skip()\r\n   Cust:goTop()", 0},
        {"FUN", 0},
        {"", 0},
    };
    // One buffer serves all the rows, so each count must come out right whatever the row before
    // left in it.
    std::string scratch;
    for (const auto& c : cases) EXPECT_EQ(entityStartsIn(c.text, scratch), c.starts) << c.text;
}

// A ";" counts only outside literals, brackets and comments, and only if a statement follows it.
// In "? [a;b] ; x := a[1] ; y := {1, [;]}" the one at offset 4 is in a literal and the last is in
// braces, leaving 8 and 20.
TEST(TextFuncs, StatementSeparators) {
    struct Case {
        const char* line;
        std::vector<std::size_t> at;
    };
    const Case cases[] = {
        {"a = 5 ; b = .F.", {6}},
        {"a := 1;b := 2; c := 3", {6, 13}},
        {"x := 1", {}},
        // literals, subscripts and brackets
        {"? \"a;b\" ; c := 'd;e'", {8}},
        {"? [a;b] ; x := a[1] ; y := {1, [;]}", {8, 20}},
        {"x := f(a; b)", {}},
        // a comment, and a ";" that only a comment or nothing follows
        {"x := 1 // a ; b", {}},
        {"x := 1 && a ; b", {}},
        {"x := 1 ; // done", {}},
        {"x := 1 ;   ", {}},
        {"a ; b // c ; d", {2}},
    };
    for (const auto& c : cases) EXPECT_EQ(statementSeparators(c.line), c.at) << c.line;
}

// A function called MAIN is reported as START, but only when nothing or a parenthesis follows the
// name; "FUNCTION MAIN LOCAL" keeps MAIN. A line that has no name after its keywords gives an
// empty string.
TEST(TextFuncs, GetFuncName) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"STATIC FUNCTION SHOWIT(A, B)", "SHOWIT"},
        {"STAT PROC SHOWIT", "SHOWIT"},
        {"FUNCTION MAIN()", "START"},
        {"FUNCTION MAIN", "START"},
        {"FUNCTION  MAIN  ()", "START"},
        {"FUNCTION MAIN LOCAL", "MAIN"},
        {"METHOD INIT CLASS CUSTOMER", "INIT"},
        {"CLASS ORDER FROM BASE", "ORDER"},
        {"INIT PROCEDURE SETUP", "SETUP"},
        {"EXIT PROCEDURE CLEANUP()", "CLEANUP"},
        {"FUNCTION\tTABBED( X )", "TABBED"},
        {"PROCEDURE", ""},
        {"STATIC", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GETFUNCNAME(c.line), c.name) << c.line;
}

// White space around the line is ignored. After a first word and a blank, the next character
// decides: "=" in "X = 1" makes a command, "*" in "X * Y" and "(" in "DO (X)" do not. Without a
// blank, ":=" still makes one, while the lone ":" of "OBJ:SHOW()" does not.
TEST(TextFuncs, IsCommand) {
    struct Case {
        const char* line;
        bool command;
    };
    const Case cases[] = {
        {"USE CUSTOMER", true},
        {"X = 1", true},
        {"X := 1", true},
        {"X:=1", true},
        {"RETURN", true},
        {"  RETURN \t", true},
        {"? \"A\"", true},
        {"A  B", true},  // a blank after a blank decides too
        {"", true},
        {"QOUT(X)", false},
        {"X[1] := 2", false},
        {"X++", false},
        {"OBJ:SHOW()", false},
        {"X * Y", false},
        {"DO (X)", false},
        {"-X", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ISCOMMAND(c.line), c.command) << c.line;
}

}  // namespace
}  // namespace korvex
