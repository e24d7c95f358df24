// Zachary screen and help memos into what the Zachary reader builds from:
// a data-entry screen into prompts and fields (ZCSCR2SAYGETS), a browse
// window into its column fields (ZCSCR2COLS), and a help text that names
// a help file into that file's text (ZCHELP2STR).
//
// A screen memo is a block of directive lines beginning with "Z" (field
// places, mouse buttons, the scrolling region) followed by the screen
// image as typed. Directives use fixed columns (counted from 1):
//   ZFIELD    7-9 field number (three characters, kept as text),
//             13-15 row, 16-18 column
//   ZMOUSE    from 7 the keyword up to the first blank, 18-20 row,
//             21-23 column
//   ZVSCROLL  10-11 top row, 15-17 bottom row, 18-20 right column
// Rows and columns are counted from 0 as on the text screen.
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>
#include <vector>

namespace korvex {

// A prompt of the screen image.
struct ZcSay {
    int row = 0;
    int col = 0;
    std::string text;
    bool operator==(const ZcSay&) const = default;
};

// A field place or mouse button: type " " for a field, "P" for a push
// button; a field has a field name and no caption, a button the reverse.
struct ZcGet {
    std::string type;
    int row = 0;
    int col = 0;
    std::string field;
    std::string caption;
    bool operator==(const ZcGet&) const = default;
};

// One item of a screen, by its kind:
//   "GET"     a field or button without a prompt: get
//   "SAYGET"  a prompt with the field or button it labels: say and get
//   "SAY"     a prompt that labels nothing: say
struct ZcItem {
    std::string kind;
    ZcSay say;
    ZcGet get;
    bool operator==(const ZcItem&) const = default;
};

// The lines of a memo formatted at a width: the lines MemoLine gives for
// 1 to MLCount, found piece by piece between line ends. Only the first
// 65535 bytes (the run time's longest text) are read, and of a piece
// without a line end only its first 8192 bytes.
std::vector<std::string> zcMemoLines(const std::string& memo, int width);

// The mouse-button keywords and their captions, in lookup order.
struct ZcMouseDef {
    const char* keyword;
    const char* caption;
};
const std::vector<ZcMouseDef>& zcMouseButtons();

// The items of one data-entry screen. Field places are looked up in the
// SCRDEF server (set to order SCRDEF1) by program + procedure + field
// number; one not found gives no item. Each field or button, in the
// order found, takes as its label the first prompt close enough before
// it (ZCPROXIMITY); the prompts left over follow as SAY items.
std::vector<ZcItem> ZCSCR2SAYGETS(const std::string& screen, const std::string& program, const std::string& procedure,
                                  S_DBSERVER& scrdef);

// Whether the prompt stands close enough before the field to label it:
// the same row, the prompt's end (column + length) above 0, the field's
// column above 0, and less than three columns from the prompt's end to
// the field (a field that starts inside or left of the prompt counts).
bool ZCPROXIMITY(const ZcSay& say, const ZcGet& get);

// Adds the prompts of one image line (row number from 1) to the list:
// runs of five or more blanks separate prompts, shorter gaps stay inside
// one.
void ZCLINE2SAYS(const std::string& line, std::vector<ZcSay>& says, int rowNumber);

// The column field names of one browse window: the field places inside
// the scrolling region (bounds included) whose number SCRDEF knows for
// program + file name, as stored, in the order of their lines. Empty
// without a region or without field places.
std::vector<std::string> ZCSCR2COLS(const std::string& screen, const std::string& program, const std::string& fileName,
                                    S_DBSERVER& scrdef);

// The help text, or, when it only names a help file (".HLP" within its
// first twelve characters, after something that is not blank) and that
// file lies in the dictionary directory, the file's whole content.
std::string ZCHELP2STR(const std::string& help, const std::string& directory);

}  // namespace korvex
