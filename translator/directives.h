// Converters of the preprocessor directives #define, #undef, #translate
// and #xtranslate.
//
// CA-Visual Objects has no preprocessor of this kind: a #define becomes a
// DEFINE entity (or a function when its value is not a constant), an
// #undef a DEFINE of FALSE, and a #translate a function when its pattern
// can be a function header; a pattern that cannot is recorded in the
// file's TRANSLATELIST so that later lines are rewritten textually, and
// the directive itself disappears. Each converter takes the logical line
// and answers its replacement, which holds CR LF between its lines when it
// stands for several. Constructs that need a person's attention are
// reported in KORVEX.RPT.
#pragma once

#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

// #define NAME VALUE: DEFINE NAME := VALUE (STATIC DEFINE in a program),
// DEFINE NAME := TRUE without a value, or FUNCTION NAME / RETURN VALUE
// when the value is not a constant (NAME then goes into `bad`). A
// directive without a name comes back unchanged; so does a pseudo-function
// (#define MAX(a, b) IIF(a > b, a, b)), which neither a DEFINE nor a
// function can stand for, and which is reported.
std::string CONVLINEDEFINE(std::string_view line, bool is_program, BadDefines& bad);

// True when the value cannot be a DEFINE constant: it holds an array
// literal or calls a function (an identifier directly before "(");
// _CHR() calls count as constants.
bool NONCONSTANTEXPRESSION(std::string_view value);

// #undef NAME: DEFINE NAME := FALSE, the text before the directive kept.
// A directive without a name comes back unchanged.
std::string CONVLINEUNDEFINE(std::string_view line);

// #translate / #xtranslate PATTERN => RESULT: a FUNCTION, or "" with
// `write` cleared when the pattern cannot be a function name and the pair
// went into `list` instead.
std::string CONVLINETRANSLATE(std::string_view line, TranslateList& list, bool& write);

// The text without match-marker syntax: list markers ",...", optional
// clauses' brackets, marker brackets (and a result's stringify quotes),
// and a pattern's braces; "\" escapes a bracket.
std::string CONVSTRIPSYNTAX(std::string_view text, bool is_pattern);

// True when the pattern cannot become a function name: it starts with "."
// (an operator such as .NOT.).
bool UNCONVERTABLEMATCHMARKER(std::string_view pattern);

}  // namespace korvex
