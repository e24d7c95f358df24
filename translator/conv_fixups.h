// The expression fix-ups every written statement goes through, in this
// order: the inline IF( becomes IIF(; o:ClassName becomes
// Symbol2String(ClassName(o)); the recorded #translate patterns are
// replaced; uses of #define constants that became functions get "()";
// characters above 127 in literals become _chr(n); and the functions that
// Visual Objects names otherwise are renamed (DATE( becomes Today( ...).
//
// Each works in place on the whole statement (indentation and comment
// included) and leaves a statement with nothing to fix untouched, without
// copying it: they run on every statement of every file. What stands
// inside a string literal (S_LITERALS) is the program's text and stays as
// written; only CONVLINEOEM2_CHR, whose work is the literals, looks into
// them.
#pragma once

#include "translator/state.h"

#include <span>
#include <string>
#include <string_view>

namespace korvex {

// IF( as a function becomes IIF(; the IF statement, ELSEIF, ENDIF and
// IIF( stay as written.
void CONVLINEIF(std::string& statement);
// The text without blanks and TABs.
std::string DELWHITESPACE(std::string_view text);

// name:ClassName becomes Symbol2String(ClassName(name)); an empty argument
// list after ClassName goes with it. A ClassName message sent to anything
// but a plain name (a(1):ClassName) is left as written.
void CONVLINECLASSNAME(std::string& statement);

// Every occurrence of each pattern, in list order, becomes its result.
void CONVLINEPREPROCESS(std::string& statement, const TranslateList& translates);
// Every whole-name use of each constant becomes a call: MAXLEN gives
// MAXLEN().
void CONVLINEBADDEFINES(std::string& statement, const BadDefines& names);
// Every whole-name occurrence of the name (no letter, digit or "_" on
// either side) replaced.
void STRTRANDISCRETE(std::string& text, std::string_view name, std::string_view replacement);
// Position (1-based) of the first whole-name occurrence; 0 when none.
int ATDISCRETE(std::string_view name, std::string_view text);

// Characters above 127 inside string literals become _chr(code) joined
// to the literal's other parts: "caf<130>s" gives "caf"+_chr(130)+"s".
void CONVLINEOEM2_CHR(std::string& statement);

// The renamed functions, in table order.
struct SearchReplacePair {
    std::string_view search;
    std::string_view replacement;
};
std::span<const SearchReplacePair> searchAndReplaceTable();
void CONVLINESEARCHANDREPLACE(std::string& statement);
// One pair (the search text in upper case): each occurrence that does not
// continue a name (no letter or "_" before it) is replaced.
void CONVLINESARONE(std::string& statement, std::string_view search, std::string_view replacement);
// Position (1-based, from `from`) of the earliest occurrence of the search
// text (given in upper case) in the text read without regard to case; a search text ending in "(" also matches
// its name followed by blanks and TABs and the "(". The matched length
// goes to *length. 0 when none.
int ATWITHEMBEDDEDWHITESPACE(std::string_view search, std::string_view text, std::size_t* length = nullptr,
                             std::size_t from = 1);

}  // namespace korvex
