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

namespace korvex {

// A letter (either case), a digit or "_": the characters of a name.
inline bool ISNAMECHAR(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text, from `at` on, reads as the upper-case word in any
// case (a-z only, as Clipper's Upper()).
inline bool MATCHESNOCASE(std::string_view text, std::size_t at, std::string_view upper_word) {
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

}  // namespace korvex
