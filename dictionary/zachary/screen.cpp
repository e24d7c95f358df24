// Zachary screen layouts into prompts, fields and browse columns, and
// help files into help texts.
#include "dictionary/zachary/screen.h"

#include "platform/dos/files.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex {
namespace {

// The width the screen memos are split at: a text screen's 80 columns and
// one more, so that a full image line is never wrapped.
constexpr int kScreenWidth = 81;

// A number in fixed columns of a directive line (0 when blank).
int columnNumber(const std::string& line, int start, int count) {
    return int(kx::Val(kx::SubStr(line, start, count)).value);
}

bool directive(const std::string& line, const char* name) {
    return kx::Left(line, int(std::char_traits<char>::length(name))) == name;
}

// The field name SCRDEF keeps for a field number, if it has one.
bool scrdefField(S_DBSERVER& scrdef, const std::string& key, std::string* field) {
    if (!scrdef.server().seek(kx::Usual(key))) return false;
    *field = scrdef.server().fieldGet("FFIELDNAME").textOr("");
    return true;
}

}  // namespace

// The lines of a memo formatted at a width, as MLCount and MemoLine give
// them one by one. Asking MemoLine for each line formats the memo from
// its start every time, which takes too long on a long memo; but a CR LF
// always ends the line it is in, so each piece up to and including a
// CR LF is formatted on its own, with the same lines. A memo is at most
// as long as the run time's longest text, and a screen line is a text
// screen's width: what lies beyond 65535 bytes of memo, or beyond 8192
// bytes without a line end, is no part of a screen the tool wrote and is
// not read (formatting it would take long on a damaged memo).
std::vector<std::string> zcMemoLines(const std::string& memo, int width) {
    constexpr std::size_t kLongestMemo = 65535;
    constexpr std::size_t kLongestLine = 8192;
    const std::string_view text = std::string_view(memo).substr(0, kLongestMemo);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        end = end == std::string_view::npos ? text.size() : end + 2;
        const std::string_view piece = text.substr(start, std::min(end - start, kLongestLine));
        const int count = kx::MLCount(piece, width);
        for (int n = 1; n <= count; ++n) lines.push_back(kx::MemoLine(piece, width, n));
        start = end;
    }
    return lines;
}

const std::vector<ZcMouseDef>& zcMouseButtons() {
    static const std::vector<ZcMouseDef> buttons = {
        {"INSERT", "Add"}, {"EDIT", "Edit"}, {"DELETE", "Del"}, {"PGUPP", "PgUp"},
        {"PGDNP", "PgDn"}, {"EXIT", "Exit"}, {"F10", "Index"},
    };
    return buttons;
}

bool ZCPROXIMITY(const ZcSay& say, const ZcGet& get) {
    const int sayEnd = say.col + int(say.text.size());
    return say.row == get.row && sayEnd > 0 && get.col > 0 && get.col - sayEnd < 3;
}

void ZCLINE2SAYS(const std::string& line, std::vector<ZcSay>& says, int rowNumber) {
    if (line.empty()) return;
    std::string rest = kx::LTrim(line);
    int col = int(line.size() - rest.size());
    for (std::size_t gap; (gap = rest.find("     ")) != std::string::npos;) {
        const std::string text = rest.substr(0, gap);
        says.push_back({rowNumber - 1, col, text});
        col += int(text.size());
        rest = rest.substr(gap);
        const std::string trimmed = kx::LTrim(rest);
        col += int(rest.size() - trimmed.size());
        rest = trimmed;
    }
    says.push_back({rowNumber - 1, col, rest});
}

std::vector<ZcItem> ZCSCR2SAYGETS(const std::string& screen, const std::string& program, const std::string& procedure,
                                  S_DBSERVER& scrdef) {
    const std::vector<std::string> lines = zcMemoLines(screen, kScreenWidth);
    const int count = int(lines.size());
    scrdef.SETORDER(kx::Usual("SCRDEF1"));

    std::vector<ZcGet> gets;
    std::vector<ZcSay> says;
    // The first five lines hold the screen's own settings.
    for (int n = 6; n <= count; ++n) {
        const std::string& line = lines[n - 1];
        if (directive(line, "ZFIELD")) {
            std::string field;
            if (scrdefField(scrdef, program + procedure + kx::SubStr(line, 7, 3), &field))
                gets.push_back({" ", columnNumber(line, 13, 3), columnNumber(line, 16, 3), kx::RTrim(field), ""});
        } else if (directive(line, "ZMOUSE")) {
            const std::string rest = kx::SubStr(line, 7);
            const std::string keyword = rest.substr(0, rest.find(' '));
            std::string caption = keyword;
            for (const ZcMouseDef& button : zcMouseButtons())
                if (keyword == button.keyword) {
                    caption = button.caption;
                    break;
                }
            gets.push_back({"P", columnNumber(line, 18, 3), columnNumber(line, 21, 3), "", caption});
        } else if (!directive(line, "Z")) {
            // The screen image, up to the last but one line of the memo.
            for (int image = n; image < count; ++image) ZCLINE2SAYS(kx::RTrim(lines[image - 1]), says, image - n + 1);
            break;
        }
    }

    std::vector<ZcItem> items;
    for (const ZcGet& get : gets) {
        auto label = says.begin();
        while (label != says.end() && !ZCPROXIMITY(*label, get)) ++label;
        if (label != says.end()) {
            items.push_back({"SAYGET", *label, get});
            says.erase(label);
        } else {
            items.push_back({"GET", {}, get});
        }
    }
    for (const ZcSay& say : says) items.push_back({"SAY", say, {}});
    return items;
}

std::vector<std::string> ZCSCR2COLS(const std::string& screen, const std::string& program, const std::string& fileName,
                                    S_DBSERVER& scrdef) {
    struct Place {
        std::string number;
        int row;
        int col;
    };
    std::vector<Place> places;
    bool hasRegion = false;
    int top = 0, bottom = 0, right = 0;
    // The default memo line width.
    for (const std::string& line : zcMemoLines(screen, 79)) {
        if (directive(line, "ZFIELD")) {
            places.push_back({kx::SubStr(line, 7, 3), columnNumber(line, 13, 3), columnNumber(line, 16, 3)});
        } else if (directive(line, "ZVSCROLL")) {
            // A later region replaces an earlier one.
            hasRegion = true;
            top = columnNumber(line, 10, 2);
            bottom = columnNumber(line, 15, 3);
            right = columnNumber(line, 18, 3);
        }
    }
    std::vector<std::string> columns;
    if (!hasRegion || places.empty()) return columns;

    scrdef.SETORDER(kx::Usual("SCRDEF1"));
    for (const Place& place : places) {
        if (place.row < top || place.row > bottom || place.col < 0 || place.col > right) continue;
        std::string field;
        if (scrdefField(scrdef, program + fileName + place.number, &field)) columns.push_back(field);
    }
    return columns;
}

std::string ZCHELP2STR(const std::string& help, const std::string& directory) {
    const int at = kx::At(".HLP", kx::Upper(kx::Left(help, 12)));
    if (at < 2 || kx::Empty(kx::Usual(kx::Left(help, at - 1)))) return help;
    // The memo may end in blanks or a line end; the name is what is
    // written before them. Only a file of the dictionary directory (or
    // below it) is read: a name that climbs out or names a drive or the
    // root is left as text.
    std::string name = help;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\n' || name.back() == '\t'))
        name.pop_back();
    if (name.empty() || name.find("..") != std::string::npos || name.find(':') != std::string::npos ||
        name[0] == '\\' || name[0] == '/')
        return help;
    const std::string file = directory + name;
    if (!kx::dos::fileExists(file)) return help;
    const std::optional<std::string> text = kx::dos::readWholeFile(file);
    return text ? *text : help;
}

}  // namespace korvex
