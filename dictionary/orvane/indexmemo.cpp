// Reading the index memo of an Orvane Qarn table into index rows.
#include "dictionary/orvane/indexmemo.h"

#include "platform/value/clipper.h"

#include <cmath>

namespace korvex {
namespace {

// One kept line of the memo.
struct MemoLineEntry {
    // The number has already passed the range check in GDOQIMEMOTOARR, so number - 1 is a valid
    // row position.
    int number;
    std::string keyword;
    std::string value;
};

}  // namespace

// Each entry pairs a keyword with a pointer to member, and the pointer's type alone decides
// whether GDOQIMEMOTOARR stores text or a flag.
const std::vector<GdoqIndexColumn>& gdoqIndexColumns() {
    // clang-format off
    static const std::vector<GdoqIndexColumn> columns = {
        {"NAME", &GdoqIndexRow::name},       {"TAGNAME", &GdoqIndexRow::tagName},
        {"EXT", &GdoqIndexRow::ext},         {"KEY", &GdoqIndexRow::key},
        {"CUE", &GdoqIndexRow::cue},         {"PIC", &GdoqIndexRow::pic},
        {"TYPE", &GdoqIndexRow::type},       {"UNIQUE", &GdoqIndexRow::unique},
        {"DESCEND", &GdoqIndexRow::descend}, {"HIDDEN", &GdoqIndexRow::hidden},
        {"FOR", &GdoqIndexRow::forCondition},         {"WHILE", &GdoqIndexRow::whileCondition},
        {"REMAKE", &GdoqIndexRow::remake},   {"ISMULTI", &GdoqIndexRow::isMulti},
    };
    // clang-format on
    return columns;
}

GdoqIndexRow AAINDBLANK() { return GdoqIndexRow{}; }

std::vector<std::string> MEMO2ARRAY(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    // Tells a finished line from one still running at the end of the text: "a" CR LF gives one
    // line, not a second empty one.
    bool open = false;  // a line has begun since the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool beforeLf = i + 1 < text.size() && text[i + 1] == '\n';
        // Without a following LF, character 141 is ordinary text and falls through to the last
        // branch.
        if (c == char(141) && beforeLf) {
            ++i;  // a soft return: the memo editor's wrap, not a line end
            open = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF is taken as one line end; otherwise its LF would add an empty line.
            if (c == '\r' && beforeLf) ++i;
            lines.push_back(kx::RTrim(line));
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(kx::RTrim(line));
    return lines;
}

std::size_t ABREAK(std::string_view separator, std::string_view text, std::vector<std::string>& array) {
    // An empty separator would be found at position 0 and remove nothing, so the loop would never
    // end; the text is then appended whole.
    if (!separator.empty()) {
        for (std::size_t at; !text.empty() && (at = text.find(separator)) != std::string_view::npos;) {
            array.emplace_back(text.substr(0, at));
            text.remove_prefix(at + separator.size());
        }
    }
    if (!text.empty()) array.emplace_back(text);
    return array.size();
}

std::vector<GdoqIndexRow> GDOQIMEMOTOARR(std::string_view memo) {
    std::vector<MemoLineEntry> kept;
    for (const std::string& line : MEMO2ARRAY(kx::RTrim(memo))) {
        if (line.size() < 3) continue;  // blank lines come back empty
        std::vector<std::string> pieces;
        if (ABREAK("|", line, pieces) < 2) continue;  // no keyword: a stray line
        const double number = kx::Val(pieces[0]).value;
        // The range is tested on the double, before the conversion to int, so a huge number cannot
        // overflow it. "2.5" fails the floor test.
        if (!(number >= 1 && number <= kGdoqMaxIndex) || number != std::floor(number)) continue;
        // "3|UNIQUE" yields two pieces and is kept with an empty value, which sets the flag to
        // false.
        kept.push_back({int(number), pieces[1], pieces.size() >= 3 ? pieces[2] : std::string()});
    }
    if (kept.empty()) return {};

    // Lines may come in any index order, so all are collected before the rows are sized: numbers 3
    // and 1 give three rows, the second blank.
    std::vector<GdoqIndexRow> rows(std::size_t(AMAX(ACOLUMN(kept, &MemoLineEntry::number))), AAINDBLANK());
    for (const MemoLineEntry& line : kept) {
        GdoqIndexRow& row = rows[std::size_t(line.number - 1)];
        for (const GdoqIndexColumn& column : gdoqIndexColumns()) {
            if (line.keyword != column.keyword) continue;
            if (auto* text = std::get_if<std::string GdoqIndexRow::*>(&column.attribute))
                row.*(*text) = kx::RTrim(line.value);
            else row.*std::get<bool GdoqIndexRow::*>(column.attribute) = line.value.starts_with(".T.");
            break;
        }
    }
    return rows;
}

}  // namespace korvex
