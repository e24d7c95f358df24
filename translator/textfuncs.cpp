// The translator's text functions. They run on every line of every
// source, so they work on views and copy only their result.
#include "translator/textfuncs.h"

namespace korvex {

namespace {

std::string_view rtrimView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && ISWHITE(text[end - 1])) --end;
    return text.substr(0, end);
}

std::size_t leadingWhite(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && ISWHITE(text[n])) ++n;
    return n;
}

std::string_view ltrimView(std::string_view text) { return text.substr(leadingWhite(text)); }

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The text after its first white space, leading white space removed.
std::string_view afterFirstWhite(std::string_view text) {
    const int at = ATWHITE(text);
    return at == 0 ? std::string_view() : ltrimView(text.substr(std::size_t(at)));
}

}  // namespace

std::string RTRIMWHITE(std::string_view text) { return std::string(rtrimView(text)); }

std::string LTRIMWHITE(std::string_view text) { return std::string(ltrimView(text)); }

std::string GETLEADINGWHITESPACE(std::string_view text) {
    return std::string(text.substr(0, leadingWhite(text)));
}

namespace {

// Where COMMENTSTRIP cuts: the first "//" (else the first "&&"), one
// white-space character before it included; npos when there is none.
std::size_t commentStart(std::string_view text) {
    std::size_t p = text.find("//");
    if (p == std::string_view::npos) p = text.find("&&");
    if (p == std::string_view::npos) return p;
    if (p > 0 && ISWHITE(text[p - 1])) --p;
    return p;
}

}  // namespace

std::string COMMENTSTRIP(std::string& text) {
    const std::size_t p = commentStart(text);
    if (p == std::string::npos) return {};
    std::string comment = text.substr(p);
    text.resize(rtrimView(std::string_view(text).substr(0, p)).size());
    return comment;
}

void COMMENTCUT(std::string& text) {
    const std::size_t p = commentStart(text);
    if (p != std::string::npos) text.resize(rtrimView(std::string_view(text).substr(0, p)).size());
}

std::size_t LEADINGWHITELENGTH(std::string_view text) { return leadingWhite(text); }

int ATWHITE(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (ISWHITE(text[i])) return int(i + 1);
    return 0;
}

bool COMPAREWITHTRAILINGWHITESPACE(std::string_view line, std::string_view word) {
    return line.size() > word.size() && startsWith(line, word) && ISWHITE(line[word.size()]);
}

bool CODEWORDSTARTLINE(std::string_view line, std::string_view keyword, bool needArgument) {
    std::size_t placeholder = std::string_view::npos;  // 0-based position of "<"
    if (needArgument) {
        placeholder = keyword.find('<');
        if (placeholder != std::string_view::npos) keyword = keyword.substr(0, placeholder);
    }

    bool result = line == keyword;
    // The keyword and its abbreviations down to four characters, never fewer.
    for (std::size_t len = keyword.size(); !result && len >= 4; --len) {
        const std::string_view prefix = keyword.substr(0, len);
        result = COMPAREWITHTRAILINGWHITESPACE(line, prefix) || line == prefix;
    }

    // The argument is looked for from the placeholder's position in the full
    // keyword, also when the line abbreviates the keyword.
    if (result && placeholder != std::string_view::npos)
        result = placeholder < line.size() && !ltrimView(line.substr(placeholder)).empty();
    return result;
}

std::string GETFUNCNAME(std::string_view line) {
    if (CODEWORDSTARTLINE(line, "STATIC") && ATWHITE(line) > 0) line = afterFirstWhite(line);
    if (startsWith(line, "INIT ")) line = ltrimView(line.substr(5));
    if (startsWith(line, "EXIT ")) line = ltrimView(line.substr(5));

    std::string_view name;
    if (ATWHITE(line) > 0) {
        name = afterFirstWhite(line);
        if (const auto paren = name.find('('); paren != std::string_view::npos)
            name = rtrimView(name.substr(0, paren));
    }
    // The rename comes before the cut at white space: FUNCTION MAIN LOCAL
    // names MAIN.
    if (name == "MAIN") return "START";
    if (const int at = ATWHITE(name); at > 0) name = name.substr(0, std::size_t(at - 1));
    return std::string(name);
}

bool ISCOMMAND(std::string_view line) {
    line = rtrimView(ltrimView(line));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '(' || c == '+' || c == '-' || c == '*' || c == '[') return false;
        if (c == ' ') {
            // After trimming a blank is never last, so there is a next character.
            const char next = line[i + 1];
            if (next != '(' && next != ':' && next != '=' && next != '*') return true;
        }
    }
    return true;
}

}  // namespace korvex
