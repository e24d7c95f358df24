// The expression fix-ups, each on the cases that show its rules.
#include "translator/conv_fixups.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// Feeds each fix-up a table of statements and compares the text after the call with the expected
// text. expectAll accepts anything callable on a std::string&, so a converter that needs a second
// argument, such as the translate list or the bad defines, is wrapped in a lambda that captures
// it. Rows whose two strings are equal pin down what a fix-up must leave alone. The search helpers
// are checked directly: they answer positions counted from 1, and 0 when nothing matches.
struct Case {
    const char* statement;
    const char* expected;
};

template <typename Fixup>
void expectAll(std::initializer_list<Case> cases, Fixup fixup) {
    for (const Case& c : cases) {
        // Fix-ups edit their argument in place, so each row works on its own copy and c.statement
        // keeps the original for the failure message.
        std::string statement = c.statement;
        fixup(statement);
        EXPECT_EQ(statement, c.expected) << c.statement;
    }
}

// An IF that opens the statement stays, while a later one followed by "(" gets a single "I" in
// front, which keeps the case as written: "if  \t(" becomes "Iif  \t(". Letters, digits or "_"
// touching the word make it another name.
TEST(ConvFixups, InlineIfBecomesIif) {
    expectAll(
        {
            {"IF(x, 1, 2)", "IF(x, 1, 2)"},  // the IF statement itself
            {"   IF (x)", "   IF (x)"},
            {"if x > IF(y, 1, 2)", "if x > IIF(y, 1, 2)"},
            {"y := 1 + IF(x, 2, 3)", "y := 1 + IIF(x, 2, 3)"},
            {"x := IF(a, IF(b, 1, 2), 3)", "x := IIF(a, IIF(b, 1, 2), 3)"},
            {"x := if  \t(a, 1, 2)", "x := Iif  \t(a, 1, 2)"},
            {"ELSEIF x", "ELSEIF x"},
            {"ENDIF", "ENDIF"},
            {"x := IIF(a, 1, 2)", "x := IIF(a, 1, 2)"},
            {"x := _IF(a) + DIFF(b) + IF2(c)", "x := _IF(a) + DIFF(b) + IF2(c)"},
            {"x := (IF(a, 1, 2))", "x := (IIF(a, 1, 2))"},
        },
        CONVLINEIF);
    EXPECT_EQ(DELWHITESPACE(" a \tb "), "ab");
}

// The name before the colon moves inside the call, and an optional "( )" after ClassName is
// swallowed, blanks included.
TEST(ConvFixups, ClassNameBecomesAFunctionCall) {
    expectAll(
        {
            {"? o:ClassName", "? Symbol2String(ClassName(o))"},
            {"? o:ClassName()", "? Symbol2String(ClassName(o))"},
            {"? o:CLASSNAME ( ) + 'x'", "? Symbol2String(ClassName(o)) + 'x'"},
            {"IF a:ClassName == b:ClassName", "IF Symbol2String(ClassName(a)) == Symbol2String(ClassName(b))"},
            {"? self:ClassName + x", "? Symbol2String(ClassName(self)) + x"},
            // Only a plain name can be carried into the call.
            {"? a(1):ClassName", "? a(1):ClassName"},
            {"? o:ClassNameOf()", "? o:ClassNameOf()"},
        },
        CONVLINECLASSNAME);
}

TEST(ConvFixups, TranslatesAndBadDefines) {
    const TranslateList translates = {{"ISBLANK(", "Empty("}, {"NL", "CRLF"}};
    expectAll(
        {
            {"IF ISBLANK(x)", "IF Empty(x)"},
            {"? NL + NLX", "? CRLF + CRLFX"},  // anywhere, also inside longer names
            {"? isblank(x)", "? isblank(x)"},  // case matters
        },
        [&](std::string& s) { CONVLINEPREPROCESS(s, translates); });

    // These names have become functions, so each use needs "()". Unlike the translates above, only
    // a whole name matches: K1 and MAXLEN_ are left alone.
    const BadDefines names = {"MAXLEN", "K"};
    expectAll(
        {
            {"a := MAXLEN+MAXLEN", "a := MAXLEN()+MAXLEN()"},
            {"a := nMAXLEN + MAXLENX + MAXLEN_", "a := nMAXLEN + MAXLENX + MAXLEN_"},
            {"MAXLEN", "MAXLEN()"},
            {"? K, KK, K1, (K)", "? K(), KK, K1, (K())"},
        },
        [&](std::string& s) { CONVLINEBADDEFINES(s, names); });

    struct At {
        const char* name;
        const char* text;
        int at;
    };
    // In "xAB AB" the AB at position 2 touches the x and is passed over, which gives 5. In "AAA A"
    // only the last A stands alone.
    const At ats[] = {{"AB", "xAB AB", 5}, {"AB", "AB", 1}, {"AB", "ABC", 0}, {"AB", "", 0}, {"A", "AAA A", 5}};
    for (const auto& c : ats) EXPECT_EQ(ATDISCRETE(c.name, c.text), c.at) << c.text;
}

// A C++ hex escape runs on through every following hex digit, so a new row with a letter from a to
// f or a digit after \x82 must split the string.
TEST(ConvFixups, CharactersAbove127InLiterals) {
    expectAll(
        {
            {"? \"caf\x82s\"", "? \"caf\"+_chr(130)+\"s\""},
            {"? \"\x82\"", "? _chr(130)"},
            {"? '\x82x'", "? _chr(130)+'x'"},
            {"? 'x\x82'", "? 'x'+_chr(130)"},
            {"? \"\x82\x9a\"", "? _chr(130)+_chr(154)"},
            {"? \"it's \x82\" + 'b'", "? \"it's \"+_chr(130) + 'b'"},
            {"? \"plain\"", "? \"plain\""},
            {"? x // caf\x82", "? x // caf\x82"},  // comments are not literals
        },
        CONVLINEOEM2_CHR);
}

TEST(ConvFixups, FunctionsWithOtherNames) {
    expectAll(
        {
            {"d := DATE()", "d := Today()"},
            {"x := Int (n)", "x := Integer(n)"},
            {"x := INT (a) + INT(b)", "x := Integer(a) + Integer(b)"},
            {"MyDate()", "MyDate()"},
            {"x := _INT(1)", "x := _INT(1)"},
            {"oErr:BREAK(x)", "oErr:_Break(x)"},
            {"a := Array(3); b := 2*int(x)", "a := ArrayNew(3); b := 2*Integer(x)"},
            {"? FIELD(1), FIELD->NAME, MEMVAR->X", "? FieldName(1), _FIELD->NAME, _MEMVAR->X"},
            {"MEMORY(-1)", "CollectForced()"},
            {"BLIMEMPAK(-1)", "CollectForced(-1)"},
            {"x := WORD(n) + DOWN() + END()", "x := ToWord(n) + _Down() + _End()"},
            {"no calls here", "no calls here"},
        },
        CONVLINESEARCHANDREPLACE);
    // The rows above show twelve different replacements, as many as the table holds; a new entry
    // needs a new count and a row.
    EXPECT_EQ(searchAndReplaceTable().size(), 12u);

    std::size_t length = 0;
    // The length covers the blanks in the text: "int \t(" is 6 characters against 4 in the
    // pattern, so a caller can cut out the whole match.
    EXPECT_EQ(ATWITHEMBEDDEDWHITESPACE("INT(", "x := int \t(1)", &length), 6);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(ATWITHEMBEDDEDWHITESPACE("INT(", "x := int", &length), 0);
}

}  // namespace
}  // namespace korvex
