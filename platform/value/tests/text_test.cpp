// The text functions: case, trims, padding, substrings, search, EMPTY().
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kx {
namespace {

// One call with its expected text. The call is stored rather than its result, so it runs only when
// check() reaches the row.
struct TextCase {
    // The label shown when the row fails; it is not evaluated.
    const char* call;
    // The return type is std::string, so a row whose function gives another text type has to
    // convert it, as the trimChars() rows do.
    std::function<std::string()> result;
    std::string expected;
};

void check(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.result(), c.expected) << c.call;
}

// Bytes above 0x7F pass through unchanged, so no code page is involved. '@' and '[' are the
// neighbours of 'A' and 'Z' and catch a range check that is off by one.
TEST(Text, CaseChangesAsciiLettersOnly) {
    check({
        {"Upper", [] { return Upper("abc xyz 1_\xe9\x84"); }, "ABC XYZ 1_\xe9\x84"},
        {"Lower", [] { return Lower("ABC XYZ@[\x8e\x90"); }, "abc xyz@[\x8e\x90"},
        {"Upper empty", [] { return Upper(""); }, ""},
    });
}

// Only the blank is trimmed. A tab or CR LF at the end stops the trim and also protects the blanks
// behind it: "ab \t " loses just its last character.
TEST(Text, TrimsRemoveBlanksOnly) {
    check({
        {"RTrim", [] { return RTrim("  ab c  "); }, "  ab c"},
        {"Trim", [] { return Trim("ab \t "); }, "ab \t"},
        {"LTrim", [] { return LTrim("  ab  "); }, "ab  "},
        {"LTrim tab", [] { return LTrim("\t ab"); }, "\t ab"},
        {"AllTrim", [] { return AllTrim("  ab c  "); }, "ab c"},
        {"AllTrim blanks", [] { return AllTrim("    "); }, ""},
        {"AllTrim CR LF", [] { return AllTrim(" ab\r\n"); }, "ab\r\n"},
    });
}

// The characters to remove come from the caller. In "\tkey = \r" the CR is not in the set, so the
// right end stops at once and the blank before the CR stays.
TEST(Text, TrimCharsRemovesTheGivenCharactersAtBothEnds) {
    check({
        {"white space", [] { return std::string(trimChars(" \t a b\r\n", " \t\r\n")); }, "a b"},
        {"blanks and tabs only", [] { return std::string(trimChars("\tkey = \r", " \t")); }, "key = \r"},
        {"nothing left", [] { return std::string(trimChars(" \t ", " \t")); }, ""},
        {"empty", [] { return std::string(trimChars("", " ")); }, ""},
    });
}

// A text that is too long is cut at its end by all three pad functions, PadL() included. PadC()
// puts the odd fill character on the right: "abc" in 6 leaves 3, which splits into 1 and 2. A
// width or count of zero or less gives an empty text.
TEST(Text, Padding) {
    check({
        {"PadR", [] { return PadR("abc", 5); }, "abc  "},
        {"PadR cut", [] { return PadR("abcdef", 3); }, "abc"},
        {"PadL", [] { return PadL("abc", 5); }, "  abc"},
        {"PadL cut keeps the front", [] { return PadL("abcdef", 3); }, "abc"},
        {"PadC odd", [] { return PadC("abc", 6); }, " abc  "},
        {"PadC even", [] { return PadC("ab", 6, '*'); }, "**ab**"},
        {"PadC cut", [] { return PadC("abcdef", 2); }, "ab"},
        {"PadL fill", [] { return PadL("ab", 4, '0'); }, "00ab"},
        {"PadR zero", [] { return PadR("abc", 0); }, ""},
        {"PadL negative", [] { return PadL("abc", -1); }, ""},
        {"Replicate", [] { return Replicate("ab", 3); }, "ababab"},
        {"Replicate zero", [] { return Replicate("ab", 0); }, ""},
        {"Replicate negative", [] { return Replicate("ab", -2); }, ""},
        {"Replicate odd count", [] { return Replicate("abc", 7); }, "abcabcabcabcabcabcabc"},
        {"Replicate empty text, huge count", [] { return Replicate("", 2000000000); }, ""},
        {"Space", [] { return Space(3); }, "   "},
        {"Space negative", [] { return Space(-1); }, ""},
    });
}

// Position 0 means 1, and a negative position counts from the end: -2 in "ABC" is position 2. One
// that lies before the start, such as -5, is held at the first character. A length of zero or less
// gives nothing, and one that is too long stops at the end.
TEST(Text, SubstringsUseOneBasedPositions) {
    check({
        {"SubStr 0", [] { return SubStr("ABC", 0); }, "ABC"},
        {"SubStr 1", [] { return SubStr("ABC", 1); }, "ABC"},
        {"SubStr 2", [] { return SubStr("ABC", 2); }, "BC"},
        {"SubStr -2", [] { return SubStr("ABC", -2); }, "BC"},
        {"SubStr -1", [] { return SubStr("ABC", -1); }, "C"},
        {"SubStr -5", [] { return SubStr("ABC", -5); }, "ABC"},
        {"SubStr 3", [] { return SubStr("ABC", 3); }, "C"},
        {"SubStr 4", [] { return SubStr("ABC", 4); }, ""},
        {"SubStr 2,1", [] { return SubStr("ABC", 2, 1); }, "B"},
        {"SubStr 2,0", [] { return SubStr("ABC", 2, 0); }, ""},
        {"SubStr 2,-1", [] { return SubStr("ABC", 2, -1); }, ""},
        {"SubStr 2,99", [] { return SubStr("ABC", 2, 99); }, "BC"},
        {"SubStr -2,1", [] { return SubStr("ABC", -2, 1); }, "B"},
        {"SubStr 0,2", [] { return SubStr("ABC", 0, 2); }, "AB"},
        {"SubStr empty", [] { return SubStr("", 1); }, ""},
        {"Left", [] { return Left("ABC", 2); }, "AB"},
        {"Left 0", [] { return Left("ABC", 0); }, ""},
        {"Left -1", [] { return Left("ABC", -1); }, ""},
        {"Left 5", [] { return Left("ABC", 5); }, "ABC"},
        {"Right", [] { return Right("ABC", 2); }, "BC"},
        {"Right 0", [] { return Right("ABC", 0); }, ""},
        {"Right -1", [] { return Right("ABC", -1); }, ""},
        {"Right 5", [] { return Right("ABC", 5); }, "ABC"},
    });
}

TEST(Text, SearchAndReplace) {
    const struct {
        const char* needle;
        const char* haystack;
        int at;
        int rat;
        // clang-format off
    } searches[] = {
        {"B", "ABCB", 2, 4},
        {"", "ABC", 0, 0},
        {"X", "ABC", 0, 0},
        {"ABCD", "ABC", 0, 0},
        {"ABC", "ABC", 1, 1},
        {"aa", "aaa", 1, 2},
        {"b", "ABC", 0, 0},  // case matters
        {"A", "", 0, 0},
        {"aab", "aaaab", 3, 3},
    };
    // clang-format on
    for (const auto& s : searches) {
        // Positions start at 1, so 0 is free to mean not found. An empty needle is not found
        // either, unlike with std::string::find.
        EXPECT_EQ(At(s.needle, s.haystack), s.at) << s.needle << " in " << s.haystack;
        // Matches may overlap here: the last "aa" in "aaa" starts at 2.
        EXPECT_EQ(RAt(s.needle, s.haystack), s.rat) << s.needle << " in " << s.haystack;
    }
    // Long periodic texts, where a search that retries every place does
    // the product of the lengths.
    const std::string as(65535, 'a');
    const std::string needle = std::string(32767, 'a') + "b";
    // The needle is 32768 long and fits at 32768 places, each of which matches 32767 bytes before
    // it fails. Trying them one by one would take about a thousand million byte comparisons.
    EXPECT_EQ(At(needle, as), 0);
    // The 'b' stands at 65536, so the match starts at 65536 - 32768 + 1 = 32769.
    EXPECT_EQ(At(needle, as + "b"), 65535 - 32767 + 1);
    EXPECT_EQ(StrTran(as, needle, "x"), as);
    // Each match takes the last 32767 of the 65535 letters before its 'b' and leaves 32768. The
    // second one shows that the search goes on correctly after a replacement.
    EXPECT_EQ(StrTran(as + "b" + as + "b", needle, "x"), std::string(32768, 'a') + "x" + std::string(32768, 'a') + "x");
    // StrTran() continues behind each match, so "aaa" has one "aa" and a single "a" left over.
    // Stuff() holds its position within the text, where one past the end appends, and takes a
    // negative delete count as 0.
    check({
        {"StrTran", [] { return StrTran("a.b.c", ".", "::"); }, "a::b::c"},
        {"StrTran overlapping", [] { return StrTran("aaa", "aa", "b"); }, "ba"},
        {"StrTran empty search", [] { return StrTran("abc", "", "x"); }, "abc"},
        {"StrTran delete", [] { return StrTran("abcb", "b", ""); }, "ac"},
        {"Stuff", [] { return Stuff("ABCDEF", 2, 3, "xyz"); }, "AxyzEF"},
        {"Stuff at 0", [] { return Stuff("ABC", 0, 0, "x"); }, "xABC"},
        {"Stuff at end", [] { return Stuff("ABC", 4, 0, "x"); }, "ABCx"},
        {"Stuff past end", [] { return Stuff("ABC", 9, 1, "x"); }, "ABCx"},
        {"Stuff long delete", [] { return Stuff("ABC", 2, 9, ""); }, "A"},
        {"Stuff negative delete", [] { return Stuff("ABC", 2, -1, "x"); }, "AxBC"},
    });
}

TEST(Empty, FollowsTheRunTimeForEveryType) {
    // Codeblock is abstract, so the table needs a concrete one.
    struct Block : Codeblock {
        // The block would give NIL, which is itself empty, yet the block must count as not empty:
        // Empty() judges the value it is given, not what evaluating it would yield.
        Usual eval(std::span<const Usual>) override { return {}; }
    };
    // An array is judged by its length alone, so {NIL} is not empty. Text is empty when it holds
    // nothing but white space, and a NUL byte is not white space. Negative zero equals zero and is
    // empty too.
    const struct {
        const char* what;
        Usual value;
        bool empty;
    } cases[] = {
        {"NIL", Usual(), true},
        {".F.", Usual(false), true},
        {".T.", Usual(true), false},
        {"0", Usual(0), true},
        {"0.00", Usual(Number(0.0, 5, 2)), true},
        {"-0.0", Usual(Number(-0.0, 5, 1)), true},
        {"1", Usual(1), false},
        {"0.01", Usual(Number(0.01, 5, 2)), false},
        {"\"\"", Usual(""), true},
        {"blanks", Usual("   "), true},
        {"white space", Usual(" \t\r\n"), true},
        {"text", Usual(" a"), false},
        {"NUL byte", Usual(std::string(1, '\0')), false},
        {"empty date", Usual(Date()), true},
        {"a date", Usual(Date::fromYmd(2000, 1, 1)), false},
        {"{}", Usual::array(), true},
        {"{NIL}", Usual::array(1), false},
        {"a block", Usual(CodeblockPtr(std::make_shared<Block>())), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Empty(c.value), c.empty) << c.what;
}

}  // namespace
}  // namespace kx
