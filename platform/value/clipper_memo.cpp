// MemoLineEntry() and MLCOUNT(): a memo text formatted into lines of a fixed
// length, as the run time's memo editor shows it.
//
// A CR LF pair ends a line. A soft carriage return (141, 10), which the
// memo editor leaves where it wrapped a line, is dropped when lines are
// wrapped again, and ends the line when they are not. Tabs advance to the
// next multiple of the tab size and come out as blanks.
//
// With word wrap a line that overflows breaks at its last blank or tab
// (which is dropped); one without a blank past its first column is cut at
// the line length. Without word wrap every line is cut at the line length.
#include "platform/value/clipper.h"

namespace kx {

namespace {

struct Layout {
    std::size_t length;
    std::size_t tab;
    bool wrap;
};

// The line length must be at least 1 (callers check); the tab size is
// brought into 1 .. length - 1 as the run time does.
Layout layout(int lineLength, int tabSize, bool wordWrap) {
    Layout l;
    l.length = std::size_t(lineLength);
    if (tabSize < 0 || std::size_t(tabSize) >= l.length) l.tab = l.length - 1;
    else l.tab = std::size_t(tabSize);
    if (l.tab == 0) l.tab = 1;
    l.wrap = wordWrap;
    return l;
}

bool softReturn(std::string_view text, std::size_t pos) {
    return pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 141 && text[pos + 1] == '\n';
}

// Formats the line that starts at pos, returns it without padding and moves
// pos to the start of the next line.
std::string nextLine(std::string_view text, std::size_t& pos, const Layout& l) {
    std::string line;
    std::size_t lastBlank = 0;  // length of the line before its last blank; 0: none
    std::size_t resumeAt = 0;   // text position after that blank
    while (pos < text.size()) {
        if (softReturn(text, pos)) {
            pos += 2;
            if (!l.wrap) return line;
            if (resumeAt + 2 == pos) resumeAt = pos;  // a blank just before it
            continue;
        }
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            pos += 2;
            return line;
        }
        if (!l.wrap && line.size() >= l.length) return line;
        const char c = text[pos];
        const bool blank = c == ' ' || c == '\t';
        const std::size_t width = c == '\t' ? l.tab - line.size() % l.tab : 1;
        if (line.size() + width > l.length) {
            if (l.wrap && blank) {
                pos += 1;  // the blank at the break goes
                return line;
            }
            if (l.wrap && lastBlank > 0) {
                line.resize(lastBlank);
                pos = resumeAt;
            }
            return line;  // otherwise cut here: this byte starts the next line
        }
        if (blank) {
            lastBlank = line.size();
            resumeAt = pos + 1;
            line.append(width, ' ');
        } else {
            line += c;
        }
        ++pos;
    }
    return line;
}

}  // namespace

std::string MemoLine(std::string_view text, int lineLength, int lineNumber, int tabSize, bool wordWrap) {
    if (lineLength < 1 || lineNumber < 1) return {};
    const Layout l = layout(lineLength, tabSize, wordWrap);
    std::size_t pos = 0;
    for (int n = 1; n < lineNumber; ++n) {
        if (pos >= text.size()) return {};  // more than one line past the end
        nextLine(text, pos, l);
    }
    // The line just past the last one is still a line of blanks, as the run
    // time gives it.
    std::string line = pos < text.size() ? nextLine(text, pos, l) : std::string();
    line.resize(l.length, ' ');
    return line;
}

int MLCount(std::string_view text, int lineLength, int tabSize, bool wordWrap) {
    if (lineLength < 1) return 0;
    const Layout l = layout(lineLength, tabSize, wordWrap);
    int lines = 0;
    for (std::size_t pos = 0; pos < text.size(); ++lines) nextLine(text, pos, l);
    return lines;
}

}  // namespace kx
