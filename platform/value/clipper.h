// The value functions of the xBase run time, with its exact rules.
//
// These shape generated output byte for byte, so each follows the run
// time's documented behaviour, including its corner cases (negative
// starts, zero lengths, overflowing widths). Positions are 1-based as in
// the run time. Text is bytes; only ASCII letters change case.
//
// Trimming here removes blanks (character 32) only, as the run time does.
#pragma once

#include "platform/value/date.h"
#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace kx {

// ---- Numbers to text ------------------------------------------------------

// STR(n): the number with the width and decimals it carries.
std::string Str(const Number& n);
// STR(n, width): no decimals, rounded half away from zero.
std::string Str(double value, int width);
// STR(n, width, decimals): `width` counts the sign, the integer digits, the
// point and the decimals. A width below 1 means the default (10); a width of
// 1 shows no decimals. A number that does not fit is `width` asterisks.
// Numbers keep 16 significant digits, as the run time's do.
std::string Str(double value, int width, int decimals);

// STRZERO(): as Str() with the leading blanks as zeros ("-" stays in front:
// StrZero(-5, 4) == "-005").
std::string StrZero(const Number& n);
std::string StrZero(double value, int width);
std::string StrZero(double value, int width, int decimals);

// VAL(text): leading blanks, tabs, CR and LF skipped, an optional sign,
// digits with at most one decimal point; it stops at the first other
// character. The result carries the decimals written. Its width: a whole
// number is as wide as the text; one with decimals as its integer digits,
// the point and decimals; never less than the number needs.
Number Val(std::string_view text);

// ---- Emptiness ------------------------------------------------------------

// EMPTY(): NIL, .F., 0, a text of only blanks, tabs, CR and LF, the empty
// date and the empty array are empty. Codeblocks and objects never are.
bool Empty(const Usual& value);

// ---- Dates ----------------------------------------------------------------

// The date format (SET DATE) and epoch (SET EPOCH) DToC/CToD work with.
struct DateSettings {
    std::string format = "MM/DD/YY";  // letters Y, M, D; anything else is a separator
    int epoch = 1900;                 // two-digit years fall in epoch .. epoch + 99
};

// DTOS(): "YYYYMMDD"; the empty date gives eight blanks.
std::string DToS(Date date);
// STOD(): the date of "YYYYMMDD"; blanks or an impossible date give the empty date.
Date SToD(std::string_view text);
// DTOC(): the date in the format; the empty date gives the format with its
// letters as blanks ("  /  /  ").
std::string DToC(Date date, const DateSettings& settings = {});
// CTOD(): the date of a text in the format; an invalid text gives the empty
// date. A year of one or two digits is placed by the epoch, a longer one is
// taken as written.
Date CToD(std::string_view text, const DateSettings& settings = {});

// ---- Case and trimming ----------------------------------------------------

std::string Upper(std::string_view text);  // a-z only
std::string Lower(std::string_view text);  // A-Z only
std::string RTrim(std::string_view text);  // trailing blanks
std::string Trim(std::string_view text);   // the same as RTrim
std::string LTrim(std::string_view text);  // leading blanks
std::string AllTrim(std::string_view text);
// Not a Clipper function: the text without any of `chars` at either end,
// for the white space of scripts, profile files and command strings.
std::string_view trimChars(std::string_view text, std::string_view chars);

// ---- Padding and repetition -------------------------------------------

// PADR/PADL/PADC(text, length, fill): the text padded to length on the
// right, the left or both sides (PadC puts the odd fill on the right). A
// text longer than length is cut to its first `length` bytes by all three,
// as the run time does. A length below 1 gives "".
std::string PadR(std::string_view text, int length, char fill = ' ');
std::string PadL(std::string_view text, int length, char fill = ' ');
std::string PadC(std::string_view text, int length, char fill = ' ');
std::string Replicate(std::string_view text, int count);  // count < 1: ""
std::string Space(int count);                             // count < 1: ""

// ---- Substrings and search ------------------------------------------------

// LEFT(text, n): n < 1 gives "", n beyond the length the whole text.
std::string Left(std::string_view text, int count);
// RIGHT(text, n): likewise from the right end.
std::string Right(std::string_view text, int count);
// SUBSTR(text, start [, count]): start 1 is the first byte; start 0 counts
// as 1; a negative start counts from the right end (-1 is the last byte,
// before the first byte it clamps to 1); a start beyond the end or a count
// below 1 gives "".
std::string SubStr(std::string_view text, int start);
std::string SubStr(std::string_view text, int start, int count);

// AT(needle, haystack) / RAT(): 1-based position of the first / last
// occurrence; 0 when not found or when the needle is empty.
int At(std::string_view needle, std::string_view haystack);
int RAt(std::string_view needle, std::string_view haystack);

// STRTRAN(text, search, replace): every occurrence replaced; an empty search
// leaves the text as it is.
std::string StrTran(std::string_view text, std::string_view search, std::string_view replace);
// STUFF(text, start, delete, insert).
std::string Stuff(std::string_view text, int start, int deleteCount, std::string_view insert);

// ---- Memo lines -------------------------------------------------------

// MemoLineEntry(text, lineLength, lineNumber, tabSize, wordWrap): line lineNumber
// (1-based) of the text formatted to lineLength columns, padded with blanks
// to lineLength. As in the run time, the line just past the last one is a
// line of blanks and any later one is ""; a length or line number below 1
// gives "". CR LF ends a line; tabs expand to the next multiple of tabSize
// (brought into 1 .. lineLength - 1); with word wrap a line breaks at its
// last blank, else (or for a word longer than the line) at the line length.
// Soft carriage returns (141, 10) are dropped when wrapping and end the line
// without word wrap. Defaults as the run time: length 79, tab size 4, wrap.
std::string MemoLine(std::string_view text, int lineLength = 79, int lineNumber = 1, int tabSize = 4,
                     bool wordWrap = true);
// MLCOUNT(): the number of lines MemoLine() formats the text into (0 for
// "" and for a length below 1).
int MLCount(std::string_view text, int lineLength = 79, int tabSize = 4, bool wordWrap = true);

// ---- Pictures ---------------------------------------------------------

// TRANSFORM(value, picture) for the common pictures: the functions @! @B
// @Z @R @C @X @E @D and the template characters 9 # * $ . , ! X A N L Y
// with literal characters in between; an empty template shows the value as
// Str()/DToC()/"T"/"F" do. NIL, arrays, blocks and objects give "". The
// details are in clipper_transform.cpp.
std::string Transform(const Usual& value, std::string_view picture, const DateSettings& settings = {});

}  // namespace kx
