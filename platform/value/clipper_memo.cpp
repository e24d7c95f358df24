// MEMOLINE() and MLCOUNT(): a memo text formatted into lines of a fixed
// length, as the run time's memo editor shows it.
//
// A CR LF pair ends a line. A soft carriage return (141, 10), which the
// memo editor leaves where it wrapped, counts as one blank. Tabs advance to
// the next multiple of the tab size and come out as blanks. With word wrap
// a line that overflows breaks after its last blank (the blank at the break
// is dropped); a word longer than the line is cut at the line length.
// Without word wrap every line is cut at the line length.
#include "platform/value/clipper.h"

namespace kx {

namespace {

constexpr int kDefaultLineLength = 79;
constexpr int kDefaultTabSize = 4;

struct Layout {
    std::size_t length;
    std::size_t tab;
    bool wrap;
};

Layout layout(int lineLength, int tabSize, bool wordWrap) {
    Layout l;
    l.length = std::size_t(lineLength >= 1 ? lineLength : kDefaultLineLength);
    l.tab = std::size_t(tabSize >= 1 ? tabSize : kDefaultTabSize);
    if (l.tab >= l.length) l.tab = l.length > 1 ? l.length - 1 : 1;
    l.wrap = wordWrap;
    return l;
}

// Formats the line that starts at pos; returns it without padding and
// moves pos to the start of the next line.
std::string nextLine(std::string_view text, std::size_t& pos, const Layout& l) {
    std::string line;
    std::size_t lastBlank = std::string::npos;  // index in line of the last blank
    std::size_t resumeAfterBlank = 0;           // text position after that blank
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            pos += 2;
            return line;
        }
        const bool soft = static_cast<unsigned char>(c) == 141 && pos + 1 < text.size() &&
                          text[pos + 1] == '\n';
        const std::size_t advance = soft ? 2 : 1;
        const bool blank = c == ' ' || c == '\t' || soft;
        const std::size_t width = c == '\t' ? l.tab - line.size() % l.tab : 1;
        if (line.size() + width > l.length) {
            // The line is full.
            if (blank) {
                pos += advance;  // the blank at the break goes
                return line;
            }
            if (l.wrap && lastBlank != std::string::npos && lastBlank > 0) {
                line.resize(lastBlank);
                pos = resumeAfterBlank;
                return line;
            }
            return line;  // cut at the line length; pos stays on this byte
        }
        if (blank) {
            lastBlank = line.size();
            resumeAfterBlank = pos + advance;
            line.append(width, ' ');
        } else {
            line += c;
        }
        pos += advance;
    }
    return line;
}

}  // namespace

std::string MemoLine(std::string_view text, int lineLength, int lineNumber, int tabSize,
                     bool wordWrap) {
    const Layout l = layout(lineLength, tabSize, wordWrap);
    if (lineNumber < 1) return {};
    std::size_t pos = 0;
    for (int n = 1; pos < text.size(); ++n) {
        std::string line = nextLine(text, pos, l);
        if (n == lineNumber) {
            line.resize(l.length, ' ');
            return line;
        }
    }
    return {};
}

int MLCount(std::string_view text, int lineLength, int tabSize, bool wordWrap) {
    const Layout l = layout(lineLength, tabSize, wordWrap);
    int lines = 0;
    for (std::size_t pos = 0; pos < text.size(); ++lines) nextLine(text, pos, l);
    return lines;
}

}  // namespace kx
