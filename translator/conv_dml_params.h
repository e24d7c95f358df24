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

// Where a clause word stands in an upper-case line (0-based; npos when
// nowhere): a word of its own, with white space before it (or at the very
// start, with `may_open`) and white space or the end after it, outside
// string literals, that is the keyword or an abbreviation of it as Clipper
// reads clause words (ALIA, EXCLUSIV, SHAR, WHIL, ADDI). *length receives
// the length of the word as written. The search starts at `from`.
std::size_t findClauseWord(std::string_view upper_line, std::string_view keyword, bool may_open,
                           std::size_t* length = nullptr, std::size_t from = 0);

// The value of one clause ("ALIAS CUST"): found in the upper-case line as
// a clause word (findClauseWord), the value is the next parameter after
// it, ending at white space (blank or TAB) outside brackets. The keyword and the value
// are removed from the line; the white space before the keyword stays.
// With file_flag 1 the value goes through FILELITERAL2FILEPARAM; callers
// pass 0 for expressions. "" and the line unchanged when the keyword is
// absent.
std::string CONVLINECMDGETPARAM(std::string& line, std::string_view keyword, bool may_open = false, int file_flag = 1);

// The value of an expression clause ("FOR x > 1"): found like
// CONVLINECMDGETPARAM's keyword, it runs up to the next clause word of
// the command (one of `stop_words`, upper case, abbreviated as Clipper
// allows, with white space before it and white space or the end of the
// line after it, outside brackets and quotes) or to the end of the line,
// trailing white space removed. The
// keyword and the expression are removed from the line.
std::string convLineCmdGetExpression(std::string& line, std::string_view keyword,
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

// Position (1-based, that of the white space before it) of a flag word in
// an upper-case line, found as a clause word (findClauseWord); 0 when
// absent. *length receives the length of the word as written and of the
// one white-space character after it.
int atFlagWord(std::string_view upper_line, std::string_view word, std::size_t* length = nullptr);

// Removes a flag word (NEW, SHARED, UNIQUE, ADDITIVE ...) and the white
// space character after it from the line; true when it was there.
bool takeFlagWord(std::string& line, std::string_view word);

}  // namespace korvex
