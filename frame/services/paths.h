// Path text helpers of the whole system: joining a directory and a name,
// and a typed directory with its final backslash.
//
// System code works on DOS path text and joins it as text. There is one
// join for everybody, so that a root directory ("C:\") and a directory
// typed with its final backslash ("C:\OUT\") give the same single
// separator as "C:\OUT" does. (platform/dos turns DOS text into host
// paths but has no join of its own; this is it.)
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The directory followed by "\" and the name; no "\" is added when the
// directory already ends in "\" or "/", and a "\" or "/" in front of the
// name is not doubled either. An empty directory gives "\" + name, as
// "" + "\" + name always did (the root of the current drive).
std::string joinPath(std::string_view directory, std::string_view name);

// A directory as typed into a field, ready for names to be put after it:
// trailing blanks removed and a "\" appended unless it already ends in one
// ("" becomes "\", the root of the current drive).
std::string withBackslash(std::string_view directory);

}  // namespace korvex
