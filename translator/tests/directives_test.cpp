// The directive converters with the examples of their rules: #define,
// #undef, #translate, the match-marker stripping, #command's result
// markers and the #include file name.
#include "translator/directives.h"
#include "translator/includes.h"
#include "translator/tests/translator_fixture.h"
#include "translator/udc.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kxtest::TranslatorTest;
using Lines = std::vector<std::string>;

// Passes single directive lines to their converters and checks the converted text together with
// what each call leaves behind: the names of defines turned into functions, the recorded
// translates, the write flag and the report. Tests that read the report use the fixture, the
// others are plain tests on text. The answers expected of NONCONSTANTEXPRESSION agree with the
// split between DEFINE and FUNCTION in the #define rows.
class Directives : public TranslatorTest {};

struct DefineCase {
    const char* line;
    // True puts STATIC after the indentation of a DEFINE. A #define that turns into a function
    // gets no STATIC and loses its indentation.
    bool program;
    const char* expected;
    Lines bad;     // BADDEFINES afterwards
    Lines report;  // report lines
};

TEST_F(Directives, DefineBecomesADefineEntityOrAFunction) {
    const std::string asFunction =
        " DEFINE converted to function as expression is not a constant - All uses of manifest constant converted "
        "to use function";
    const DefineCase cases[] = {
        {"#DEFINE MAXLEN 10", false, "DEFINE MAXLEN := 10", {}, {}},
        {"#DEFINE MAXLEN 10", true, "STATIC DEFINE MAXLEN := 10", {}, {}},
        {"#DEFINE DEBUG", false, "DEFINE DEBUG := TRUE", {}, {}},
        // The keyword keeps the case it was written in; it only loses its "#".
        {"#define MaxLen 10", true, "STATIC define MaxLen := 10", {}, {}},
        {"  #define  Tab\t 9", false, "  define Tab := 9", {}, {}},
        {"\t#define X 1", true, "\tSTATIC define X := 1", {}, {}},
        // The value comes from the logical line: its comment stays.
        {"#DEFINE SEP \"//\" // separator", false, "DEFINE SEP := \"//\" // separator", {}, {}},
        {"#DEFINE CR _CHR(13)", false, "DEFINE CR := _CHR(13)", {}, {}},
        {"#define NOW Time()", true, "FUNCTION NOW\r\nRETURN Time()", {"NOW"}, {"\tNOW" + std::string(asFunction)}},
        {"  #define ARR {1,2}", false, "FUNCTION ARR\r\nRETURN {1,2}", {"ARR"}, {"\tARR" + std::string(asFunction)}},
        // Nothing to define: the directive is left alone.
        {"#define", false, "#define", {}, {}},
        {"#define   ", false, "#define   ", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new set for each row, so c.bad lists only what this one line added.
        BadDefines bad;
        EXPECT_EQ(CONVLINEDEFINE(c.line, c.program, bad), c.expected);
        EXPECT_EQ(bad, c.bad);
    }
    // The report is not restarted between rows, so the expected lines are gathered over the whole
    // table, in its order.
    Lines expectedReport;
    for (const auto& c : cases) expectedReport.insert(expectedReport.end(), c.report.begin(), c.report.end());
    EXPECT_EQ(report(), expectedReport);
}

// A name followed by "(", with or without blanks between, counts as a call, and so does "_x(1)".
// _CHR in any case is the exception, and in "3 (4)" a number precedes the bracket, so both stay
// constants.
TEST(NonConstantExpression, FunctionCallsAndArraysAreNotConstants) {
    // clang-format off
    const std::pair<const char*, bool> cases[] = {
        {"10", false},         {"\"text\"", false},  {"_CHR(13)", false},  {"_chr(13) + _Chr(10)", false},
        {"(1 + 2) * 3", false}, {"3 (4)", false},     {"Time()", true},     {"a + Len (x)", true},
        {"{1, 2}", true},       {"_x(1)", true},      {"  SubStr(a,1)", true},
    };
    // clang-format on
    for (const auto& [value, expected] : cases) EXPECT_EQ(NONCONSTANTEXPRESSION(value), expected) << value;
}

// The indentation stays, but the keyword comes out as upper-case DEFINE and a comment is dropped.
// There is no program flag here, hence no STATIC.
TEST(Undefine, BecomesADefineOfFalse) {
    const std::pair<const char*, const char*> cases[] = {
        {"#undef DEBUG", "DEFINE DEBUG := FALSE"},
        {"#undef     DEBUG   // gone", "DEFINE DEBUG := FALSE"},
        {"  #UNDEF\tX", "  DEFINE X := FALSE"},
        {"#undef", "#undef"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(CONVLINEUNDEFINE(line), expected) << line;
}

TEST_F(Directives, TranslateBecomesAFunctionOrIsRecorded) {
    struct Case {
        const char* line;
        const char* expected;
        bool write;
    };
    // The blank before "=>" survives at the end of the FUNCTION line, so the expected texts have a
    // space before the line break; Beep() has no "=>" and no such space.
    const Case cases[] = {
        {"#translate Foo(<x>[, <y>]) => Bar(<x>, <\"y\">)", "FUNCTION Foo(x, y) \r\nRETURN Bar(x, y)", true},
        {"#xtranslate ISNIL(<v>) => (<v> == NIL)  // test", "FUNCTION ISNIL(v) \r\nRETURN (v == NIL) // test", true},
        {"#translate Beep()", "FUNCTION Beep()\r\nRETURN NIL", true},
        {"#translate CLS(<x>) => SCROLL <x>", "FUNCTION CLS(x) \r\nSCROLL x\r\nRETURN NIL", true},
        {"#translate .NOT. <x> => !<x>", "", false},
    };
    TranslateList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before each call, so a false can only come from the converter.
        bool write = true;
        EXPECT_EQ(CONVLINETRANSLATE(c.line, list, write), c.expected);
        EXPECT_EQ(write, c.write);
    }
    // Of the five rows only the one starting with a dot is recorded. Its pattern keeps the marker
    // <x>, while the result side is stripped to "!x".
    EXPECT_EQ(list, (TranslateList{{".NOT. <x>", "!x"}}));
    EXPECT_EQ(report(),
              Lines{"\t.NOT. <x> TRANSLATE is unrecognisable by CA-Visual Objects - Usage code will be preprocessed"});
}

TEST(StripSyntax, MarkersGoAndEscapedBracketsStay) {
    struct Case {
        const char* text;
        // The side of "=>" matters for a blockify marker: <{blk}> gives blk in a pattern but {blk}
        // in a result, where the braces build the codeblock.
        bool pattern;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"Foo(<x>[, <y>])", true, "Foo(x, y)"},
        {"Bar(<x>, <\"y\">)", false, "Bar(x, y)"},
        {"List(<a,...>)", true, "List(a)"},
        {"Set(<{blk}>)", true, "Set(blk)"},
        {"Set(<{blk}>)", false, "Set({blk})"},
        {"A\\[1\\] \\<b\\>", true, "A[1] <b>"},
        {"x ] y > z", true, "x ] y > z"},
        {"[[<a>]]", true, "a"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(CONVSTRIPSYNTAX(c.text, c.pattern), c.expected) << c.text;
}

// Leading blanks do not hide the dot, and an empty pattern counts as convertible.
TEST(UnconvertableMatchMarker, OnlyAPatternStartingWithADot) {
    EXPECT_TRUE(UNCONVERTABLEMATCHMARKER(".AND. <x>"));
    EXPECT_TRUE(UNCONVERTABLEMATCHMARKER("  .NOT."));
    EXPECT_FALSE(UNCONVERTABLEMATCHMARKER("Foo(<x>)"));
    EXPECT_FALSE(UNCONVERTABLEMATCHMARKER(""));
}

// A "#" before a marker moves inside it, quotes turn into "$", and a marker directly followed by
// "(" gets "%". In "<\">" the one quote serves as both ends, so the name is empty and "<$$>" comes
// out.
TEST(ResultMarker, StringifyAndSmartMarkersTakeTheirVisualObjectsForm) {
    const std::pair<const char*, const char*> cases[] = {
        {" Qout(#<x>)", " Qout(<#x#>)"},
        {" Use(<\"file\">)", " Use(<$file$>)"},
        {" <blk>() ", " <%blk%>() "},
        {" Foo(<a>, <b>)", " Foo(<a>, <b>)"},
        // A marker right after another is left as written.
        {"<a><b>()", "<a><b>()"},
        {"#<a> + #<b>", "<#a#> + <#b#>"},
        {"a > b < c", "a > b < c"},
        {"<\">", "<$$>"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CONVRESULTMARKER(text), expected) << text;
}

// A directory in the name is kept, blanks after the closing quote are not, and a directive without
// a name answers an empty string.
TEST(IncludeFileName, TheNameWithoutQuotesOrBrackets) {
    const std::pair<const char*, const char*> cases[] = {
        {"#INCLUDE \"INKEY.CH\"", "INKEY.CH"},
        {"#INCLUDE <STD.CH>", "STD.CH"},
        {"#INCLUDE   \"DEFS.CH\"   ", "DEFS.CH"},
        {"#INCLUDE \"INC\\DEFS.CH\"", "INC\\DEFS.CH"},
        {"#INCLUDE", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(GETINCLUDEFILENAME(text), expected) << text;
}

}  // namespace
}  // namespace korvex
