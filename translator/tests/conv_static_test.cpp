// STATIC declarations: LOCAL inside an entity, GLOBAL outside, one line
// per name, and the initialisers Visual Objects cannot take reported.
#include "translator/conv_static.h"
#include "translator/tests/translator_fixture.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using Lines = std::vector<std::string>;

class StaticDeclarations : public kxtest::TranslatorTest {};

TEST_F(StaticDeclarations, EachNameBecomesOneLineWithTheIndentationAndTheKeywordAsWritten) {
    const struct {
        const char* white;
        const char* body;
        bool inEntity;
        const char* expected;
        Lines report;
        // clang-format off
    } cases[] = {
        {"   ", "static a := 1, b", true, "   static LOCAL a := 1\r\n   static LOCAL b", {}},
        {"", "STATIC nCount := 0", false, "STATIC GLOBAL nCount := 0", {}},
        {"\t", "STAT x", true, "\tSTAT LOCAL x", {}},
        {"", "STATIC\tx,  y", true, "STATIC LOCAL x\r\nSTATIC LOCAL y", {}},
        {"", "STATIC aPos := {1, 2}, n := Max(1, 2)", true,
         "STATIC LOCAL aPos := {1, 2}\r\nSTATIC LOCAL n := Max(1, 2)", {}},
        {"", "STATIC aTab := {{1,2},{3,4}}", true, "STATIC LOCAL aTab := {{1,2},{3,4}}",
         {"\taTab STATIC assignment too complex for CA-Visual Objects"}},
        {"", "STATIC bBlock := {|x| x + 1}", false, "STATIC GLOBAL bBlock := {|x| x + 1}", {}},
        {"", "STATIC nStart := Seconds()", false, "STATIC GLOBAL nStart := Seconds()",
         {"\tnStart STATIC assignment too complex for CA-Visual Objects"}},
        {"", "STATIC nStart := Seconds()", true, "STATIC LOCAL nStart := Seconds()", {}},
        // The comment goes after the last line; a comma or "(" in it declares nothing.
        {"", "STATIC a, b // counters, (both)", false, "STATIC GLOBAL a\r\nSTATIC GLOBAL b // counters, (both)", {}},
        // A comma in a string literal separates nothing.
        {"", "STATIC cSep := ',', n", true, "STATIC LOCAL cSep := ','\r\nSTATIC LOCAL n", {}},
        // A STATIC that declares nothing is left as it is.
        {"  ", "STATIC", true, "  STATIC", {}},
        {"  ", "STATIC   // none", true, "  STATIC   // none", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        INFOREPORTDESTROY();
        INFOREPORTNEW("T:\\");
        EXPECT_EQ(CONVLINESTATIC(c.white, c.body, c.inEntity), c.expected);
        EXPECT_EQ(report(), c.report);
    }
}

TEST(StaticParts, AssignmentComponentsAndInitialiserTests) {
    std::string name = "stale", init = "stale";
    ASSIGNMENT2COMPONENTS("nX \t:=\t 1 + 2", name, init);
    EXPECT_EQ(name, "nX");
    EXPECT_EQ(init, "1 + 2");
    ASSIGNMENT2COMPONENTS("nY", name, init);
    EXPECT_EQ(name, "nY");
    EXPECT_EQ(init, "");

    const struct {
        const char* text;
        bool codeblock, complexInside, complexOutside;
        // clang-format off
    } cases[] = {
        {"{|x| x}", true, false, false},
        {"{ \t|| NIL}", true, false, false},
        {"{1, 2}", false, false, false},
        {"{{1}, {2}}", false, true, true},
        {"{{|| 1}}", false, true, true},  // an array holding a codeblock is still nested
        {"Date()", false, false, true},
        {"{|| Date()}", true, false, false},
        {"0", false, false, false},
        {"", false, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(CODEISCODEBLOCK(c.text), c.codeblock) << c.text;
        EXPECT_EQ(STATICTOOCOMPLEX(c.text, true), c.complexInside) << c.text;
        EXPECT_EQ(STATICTOOCOMPLEX(c.text, false), c.complexOutside) << c.text;
    }
}

}  // namespace
}  // namespace korvex
