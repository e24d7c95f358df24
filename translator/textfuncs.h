// The text functions every converter of the source translator uses:
// white-space trimming that treats TAB like a blank, comment cutting, the
// keyword test with Clipper's four-letter abbreviations, the entity name
// of a header line and the test whether a line reads as a command.
//
// All are plain functions on text; none keeps state. White space is a
// blank (32) or a TAB (9), nothing else. Positions count from 1, 0 meaning
// "none". Keyword tests expect the upper-case test text of a statement
// (no leading white space, TABs turned into blanks, comment cut off).
#pragma once

#include <string>
#include <string_view>

namespace korvex {

inline bool ISWHITE(char c) { return c == ' ' || c == '\t'; }

// "T starts X": the first Len(X) characters of the text equal X exactly.
inline bool STARTSWITH(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The text without trailing white space, as a view into it (for tests on
// every statement, which must not copy).
inline std::string_view RTRIMWHITEVIEW(std::string_view text) {
    while (!text.empty() && ISWHITE(text.back())) text.remove_suffix(1);
    return text;
}

// The text without trailing / leading white space; the leading run of
// white space itself, unchanged (converters put it back in front of the
// lines they rebuild, so indentation survives).
std::string RTRIMWHITE(std::string_view text);
std::string LTRIMWHITE(std::string_view text);
std::string GETLEADINGWHITESPACE(std::string_view text);

// Cuts the comment off the text and answers it ("" when there is none).
// The comment starts at the first "//", or at the first "&&" only when the
// text holds no "//" at all; one white-space character before it goes with
// the comment. The text keeps the part before, without trailing white
// space. Quotes are not looked at: "//" inside a literal starts a comment
// too (the converters append the comment again to what they return, so
// nothing is lost).
std::string COMMENTSTRIP(std::string& text);
// The same cut without keeping the comment, in place (the line loop does
// it on every statement's test text).
void COMMENTCUT(std::string& text);

// How many blanks and TABs the text starts with.
std::size_t LEADINGWHITELENGTH(std::string_view text);

// Position of the first blank or TAB, 0 when there is neither.
int ATWHITE(std::string_view text);

// True when the line starts with the word followed by a blank or a TAB.
bool COMPAREWITHTRAILINGWHITESPACE(std::string_view line, std::string_view word);

// Whether the line starts with the keyword or one of its abbreviations
// down to four characters (RELEASE, RELE ALL and RELEA X start with
// "RELEASE"; RELEASEX and REL do not). A keyword of fewer than four
// characters matches only a line equal to it. With needArgument, a
// keyword written with a placeholder ("SET FILTER TO <x>") is matched
// without it and the line must hold something from the placeholder's
// position on.
bool CODEWORDSTARTLINE(std::string_view line, std::string_view keyword, bool needArgument = false);

// The entity name of an upper-case header line: STATIC FUNCTION SHOWIT(A)
// gives SHOWIT, INIT PROCEDURE SETUP gives SETUP, METHOD INIT CLASS X
// gives INIT, FUNCTION MAIN gives START, a bare PROCEDURE gives "".
std::string GETFUNCNAME(std::string_view line);

// Whether an upper-case line reads as a command with arguments (USE
// CUSTOMER, X = 1, RETURN) rather than an expression or a call (QOUT(X),
// X[1] := 2, X++, OBJ:SHOW(), X * Y, DO (X)).
bool ISCOMMAND(std::string_view line);

}  // namespace korvex
