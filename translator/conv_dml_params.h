// Reading the parameters and clauses of database commands and calls, and
// writing parameter lists for the server objects that replace them.
//
// Used by the converters of table openings (conv_dml_open.h) and of the
// commands on the inferred alias (conv_dml_commands.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace korvex {

// The next parameter of a list from the 1-based position on, without
// leading blanks. It ends at the delimiter outside (), [] and {}, or at a
// ")" that closes the list; the position moves past that character.
// Quotes are not looked at.
std::string CONVLINEUSEARRAYGETPARAM(std::string_view text, std::size_t& position, char delimiter = ',');

// The value of one clause ("ALIAS CUST"): found in the upper-case line as
// the keyword with white space on both sides (with `may_open`, also the
// keyword followed by white space where none precedes it), the value is
// the next blank-delimited parameter after it. The keyword and the value
// are removed from the line; the white space before the keyword stays.
// With file_flag 1 the value goes through FILELITERAL2FILEPARAM; callers
// pass 0 for expressions. "" and the line unchanged when the keyword is
// absent.
std::string CONVLINECMDGETPARAM(std::string& line, std::string_view keyword, bool may_open = false,
                                int file_flag = 1);

// The value of an expression clause ("FOR x > 1"): found like
// CONVLINECMDGETPARAM's keyword, it runs up to the next clause keyword of
// the command (one of `stop_words`, upper case, with white space before it
// and white space or the end of the line after it, outside brackets and
// quotes) or to the end of the line, trailing white space removed. The
// keyword and the expression are removed from the line.
std::string CONVLINECMDGETEXPRESSION(std::string& line, std::string_view keyword,
                                     std::span<const std::string_view> stop_words);

// An expression that yields the file name: &cVar gives cVar, (cExpr)
// gives cExpr, a quoted literal stays, a bare name is put in double quotes.
std::string FILELITERAL2FILEPARAM(std::string_view text);

// The parameters of a setIndex call for an index list: CUST1, (cIdx)
// gives "CUST1", cIdx.
std::string INDEXSTRING2INDEXPARAMS(std::string_view list);

// The elements joined by ", ", stopping where every remaining element is
// empty (empty elements before a non-empty one stay as empty texts).
std::string PARAMLIST2PARAMSTRING(std::span<const std::string> list);
// True when every element from the 0-based index on is empty.
bool REMAININGPARAMSEMPTY(std::span<const std::string> list, std::size_t start);

// Position (1-based) of a flag word with white space before it and white
// space or the end of the line after it, in an upper-case line; 0 when
// absent. *after receives how much white space follows the word.
int ATFLAGWORD(std::string_view upper_line, std::string_view word, std::size_t* after = nullptr);

}  // namespace korvex
