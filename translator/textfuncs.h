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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

inline bool isWhite(char c) { return c == ' ' || c == '\t'; }

// "T starts X": the first Len(X) characters of the text equal X exactly.
inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The text without trailing white space, as a view into it (for tests on
// every statement, which must not copy).
inline std::string_view rtrimWhiteView(std::string_view text) {
    while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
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
void commentCut(std::string& text);

// How many blanks and TABs the text starts with.
std::size_t leadingWhiteLength(std::string_view text);

// Position of the first blank or TAB, 0 when there is neither.
int ATWHITE(std::string_view text);

// True when the line starts with the word followed by a blank or a TAB.
bool COMPAREWITHTRAILINGWHITESPACE(std::string_view line, std::string_view word);

// Whether an upper-case word is the keyword as Clipper reads it: the
// keyword itself, or an abbreviation of at least four letters (RELE,
// RELEA and RELEASE are RELEASE; REL and RELEASEX are not). A keyword of
// fewer than four letters is only itself.
// In line: the keyword tests of every statement ask it.
inline bool isAbbreviation(std::string_view word, std::string_view keyword) {
    if (word.size() > keyword.size() || (word.size() < keyword.size() && word.size() < 4)) return false;
    return keyword.compare(0, word.size(), word) == 0;
}

// The command words of a form (upper case, one blank between its words:
// "SET ORDER TO", "CLOSE DATABASES") at the start of an upper-case test
// text: each word of the form is matched on its own by isAbbreviation,
// the words are separated by white space and the last one is followed by
// white space or the end (with `open_paren` also by "(", as in USE(x)).
// Answers how many characters of the text the words take, 0 when the
// text does not start with them. A statement whose first word is followed
// by an assignment or another operator (Skip := 1, Field = "x", Go++,
// Use->x) is an expression, not a command: 0.
inline std::size_t commandWordsLength(std::string_view text, std::string_view form, bool open_paren = false);

// The same with every word of the form written out in full (the class
// libraries' words: CONSTRUCTOR, CREATE CLASS, S_CLSCREATE).
inline std::size_t wordsLength(std::string_view text, std::string_view form);

// Whether the text starts as every match of the form does: with the
// form's first four characters (all of a shorter first word). Every
// statement meets many keyword tests and most differ here, so the tests
// make this check in line before they call out.
inline bool startsLike(std::string_view text, std::string_view form) {
    std::size_t prefix = 0;
    while (prefix < 4 && prefix < form.size() && form[prefix] != ' ') {
        if (prefix >= text.size() || text[prefix] != form[prefix]) return false;
        ++prefix;
    }
    return prefix > 0;
}

// The word matching behind commandWordsLength and wordsLength, for a text
// that startsLike the form.
std::size_t matchedWordsLength(std::string_view text, std::string_view form, bool open_paren, bool abbreviated);

inline std::size_t commandWordsLength(std::string_view text, std::string_view form, bool open_paren) {
    return startsLike(text, form) ? matchedWordsLength(text, form, open_paren, true) : 0;
}
inline std::size_t wordsLength(std::string_view text, std::string_view form) {
    return startsLike(text, form) ? matchedWordsLength(text, form, false, false) : 0;
}

// Whether what follows a keyword (the text right after its last word) is
// a name, a comment or nothing: METHOD Show, CLASS Order, PROCEDURE, but
// not Method := 1.
bool nameFollows(std::string_view rest);

// Whether the line starts with the keyword's command words (see
// commandWordsLength): RELEASE, RELE ALL and RELEA X start with
// "RELEASE", SET ORDE TO 2 with "SET ORDER TO"; RELEASEX, REL and
// APPEND FROM X with "APPEND BLANK" do not. A one-word keyword of fewer
// than four characters matches only a line equal to it. With
// needArgument, a keyword written with a placeholder ("SET FILTER TO
// <x>") is matched without it and the line must hold something after
// the words.
bool codeWordStartLineMatch(std::string_view line, std::string_view keyword, bool needArgument);
inline bool CODEWORDSTARTLINE(std::string_view line, std::string_view keyword, bool needArgument = false) {
    return startsLike(line, keyword) && codeWordStartLineMatch(line, keyword, needArgument);
}

// Where a line holds several statements: the positions (from 0) of the
// ";" that separate them, in order; none for a single statement. A ";"
// separates when it stands outside string literals ("...", '...' and
// [...] where a bracket opens a literal, not a subscript), outside
// parentheses, brackets and braces, and before the comment, and when a
// statement follows it: one with nothing but white space or a comment
// after it separates nothing.
std::vector<std::size_t> statementSeparators(std::string_view line);

// How an upper-case line starts an entity: a FUNCTION or PROCEDURE (also
// STATIC, INIT or EXIT ones), a METHOD, an ASSIGN (the form a METHOD
// _Name takes) or a CLASS, each keyword a whole word abbreviated as
// Clipper allows and followed by a name, a comment or the end of the
// line. ProcessOrders(), Method := 1 and Class := 2 start nothing. The
// line dispatcher and the second pass both decide by this, so that they
// agree on where each entity begins.
enum class EntityKind { None, Entity, Static };
EntityKind entityStartOf(std::string_view line);

// How many lines of a text as it stands in a file (in any case,
// indented, TABs as written; a line ends at LF, a CR before it is no part
// of it, as LineReader reads them) start an entity: entityStartOf of
// each line's test text. The first pass counts the entity starts it
// writes by this and the second pass finds them by it, so both number
// the entities of a converted file alike. `scratch` is a buffer the
// caller keeps.
std::size_t entityStartsIn(std::string_view text, std::string& scratch);
// Takes the first line off a text as a file holds it: up to LF, without
// the CR before it; the last line needs no LF (and keeps a CR of its own).
std::string_view takeLine(std::string_view& text);
// A line's test text, in place: upper case, each TAB a blank.
void toTestText(std::string& text);
// Whether a text (upper case or not, without leading white space) begins
// with the first four letters of an entity start's first word (FUNC,
// PROC, METH, ASSI, CLAS, STAT, INIT, EXIT): every entity start does (its
// words have four letters or more, so an abbreviation keeps them), and
// most statements do not. In line, for every line written meets it.
constexpr std::uint32_t entityHead(std::string_view four) {
    std::uint32_t head = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = four[i];
        head = head << 8 | std::uint8_t(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    return head;
}
inline bool mayStartEntity(std::string_view text) {
    if (text.size() < 4) return false;
    // The first letter tells most statements apart at once.
    switch (text[0]) {
    case 'A':
    case 'C':
    case 'E':
    case 'F':
    case 'I':
    case 'M':
    case 'P':
    case 'S':
    case 'a':
    case 'c':
    case 'e':
    case 'f':
    case 'i':
    case 'm':
    case 'p':
    case 's': break;
    default: return false;
    }
    switch (entityHead(text)) {
    case entityHead("FUNC"):
    case entityHead("PROC"):
    case entityHead("METH"):
    case entityHead("ASSI"):
    case entityHead("CLAS"):
    case entityHead("STAT"):
    case entityHead("INIT"):
    case entityHead("EXIT"): return true;
    default: return false;
    }
}
// entityStartsIn for one line (no LF in it); the line's test text is
// made only when mayStartEntity lets it through.
bool entityStartLineMatch(std::string_view text, std::string& scratch);
inline bool isEntityStartLine(std::string_view line, std::string& scratch) {
    std::size_t white = 0;
    while (white < line.size() && isWhite(line[white])) ++white;
    line.remove_prefix(white);
    return mayStartEntity(line) && entityStartLineMatch(line, scratch);
}

// The entity name of an upper-case header line: STATIC FUNCTION SHOWIT(A)
// gives SHOWIT, INIT PROCEDURE SETUP gives SETUP, METHOD INIT CLASS X
// gives INIT, FUNCTION MAIN gives START, a bare PROCEDURE gives "".
std::string GETFUNCNAME(std::string_view line);

// Whether an upper-case line reads as a command with arguments (USE
// CUSTOMER, X = 1, RETURN) rather than an expression or a call (QOUT(X),
// X[1] := 2, X++, OBJ:SHOW(), X * Y, DO (X)).
bool ISCOMMAND(std::string_view line);

}  // namespace korvex
