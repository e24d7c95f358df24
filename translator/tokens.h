// Token functions the converters share: what a name is made of, a
// case-blind keyword test, the name at the end of a text and the first
// parameter of a list.
//
// The search for a word with white space around it (the IN of a FIELD
// statement, the TO of SET FORMAT, the CLASS of a METHOD line) is
// ATWITHSURROUNDINGWHITESPACE, declared with the FIELD declarations in
// fields.h.
//
// Both functions answer a view into their argument: they run on every
// statement of some converters and allocate nothing. Keep the text alive
// while the view is used.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace korvex {

// A letter (either case), a digit or "_": the characters of a name.
inline bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text, from `at` on, reads as the upper-case word in any
// case (a-z only, as Clipper's Upper()).
inline bool matchesNoCase(std::string_view text, std::size_t at, std::string_view upper_word) {
    if (at > text.size() || text.size() - at < upper_word.size()) return false;
    for (std::size_t i = 0; i < upper_word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upper_word[i]) return false;
    }
    return true;
}

// The name at the very end of the text: the letters, digits and "_"
// before its end ("" when its last character is none of them, a blank for
// instance). FOO->BAR gives BAR.
std::string_view GETLASTTOKEN(std::string_view text);

// The text up to its first "," that stands outside every pair of (), []
// and {} (each counted on its own) and outside every string literal; the
// whole text when there is none. The brackets are part of the result:
// "a, {b, c}, d" gives "a", "{b, c}, d" gives "{b, c}".
//
// A comma inside "..." or '...' does not end the parameter: "'x,y', b"
// gives "'x,y'". A literal left open runs to the end of the text.
std::string_view GETNEXTPARAM(std::string_view text);

// String literals as Clipper reads them: "...", '...', and [...] where
// the bracket opens a literal rather than a subscript, that is unless
// it follows a name, ")" or "]" (`previous` is the last character before
// `at` that is not white space, 0 at the start of the text). Answers the
// position just after the literal that opens at `at` (the end of the
// text for one left open), or `at` when none opens there.
// In line: the converters that walk a statement ask it at every character.
inline std::size_t literalEnd(std::string_view text, std::size_t at, char previous) {
    const char open = text[at];
    if (open != '"' && open != '\'' && open != '[') return at;
    if (open == '[' && (isNameChar(previous) || previous == ')' || previous == ']')) return at;
    const std::size_t end = text.find(open == '[' ? ']' : open, at + 1);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The literals of a text, found in one walk from its start, for the
// converters that rewrite names, calls and references in a statement:
// what stands inside a literal is the program's text and stays as
// written. A comment is walked like code (a quote in it opens a literal
// that runs to the end, which hides nothing but the comment).
class Literals {
public:
    explicit Literals(std::string_view text);
    // Whether the position lies inside a literal, its delimiters included.
    bool inside(std::size_t at) const;
    // The first occurrence of the needle in the text (the one the
    // literals were found in) that begins at `from` or later, outside
    // every literal; npos when there is none.
    std::size_t FIND(std::string_view text, std::string_view needle, std::size_t from = 0) const;
    // The same for a single character.
    std::size_t FIND(std::string_view text, char c, std::size_t from = 0) const;
    // The position just after the literal that holds `at`; `at` itself
    // when none holds it.
    std::size_t SKIP(std::size_t at) const;
    // The literals as [begin, end) positions, in order.
    const std::vector<std::pair<std::size_t, std::size_t>>& spans() const { return spans_; }

private:
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    mutable std::size_t cursor_ = 0;  // the literal SKIP found last
};

}  // namespace korvex
