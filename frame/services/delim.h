// Literal quoting: a text as a string literal of generated CA-Visual Objects
// code. The delimiter depends only on which quote characters the text holds.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The delimiter for one side of the literal (1 opening, any other value
// closing): a double quote when the text holds none; else a single quote
// when it holds none; else "[" for the opening and "]" for the closing side.
std::string CDELIM(std::string_view text, int side = 1);

// CDELIM(text, 1) + text + CDELIM(text, 2).
std::string DELIM(std::string_view text);

}  // namespace korvex
