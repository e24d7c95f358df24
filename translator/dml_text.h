// Small text tests shared by the database converters and the expression
// fix-ups: identifier characters, case-blind comparison without copies,
// and field names as a server knows them.
//
// They run on every statement, so they work on views and allocate nothing
// unless they return a new text.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// A letter (either case), a digit or "_": the characters of a name.
inline bool isIdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A name: one or more of those characters and nothing else.
inline bool isIdentifier(std::string_view text) {
    for (char c : text)
        if (!isIdentChar(c)) return false;
    return !text.empty();
}
inline char upperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Equal when upper-cased (a-z only, as Clipper's Upper()).
bool equalsNoCase(std::string_view a, std::string_view b);
// Position (0-based) of `upper_needle`, which must be upper case, in the
// text read in upper case, from `from` on; npos when absent.
std::size_t findNoCase(std::string_view text, std::string_view upper_needle, std::size_t from = 0);
// The text with a-z in upper case.
std::string upperCopy(std::string_view text);

// The identifier characters at the very end of the text ("" when its last
// character is none): FOO->BAR gives BAR.
std::string_view dmlLastToken(std::string_view text);
// The text up to its first "," outside (), [] and {} (each counted on its
// own; quotes are not looked at); the whole text when there is none.
std::string_view dmlNextParam(std::string_view text);
// A field name as the server knows it: its first ten characters.
inline std::string_view dmlFieldName(std::string_view name) { return name.substr(0, 10); }

}  // namespace korvex
