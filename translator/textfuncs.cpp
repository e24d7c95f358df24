// The translator's text functions. They run on every line of every
// source, so they work on views and copy only their result.
#include "translator/textfuncs.h"

#include "translator/tokens.h"

namespace korvex {

namespace {

std::string_view rtrimView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isWhite(text[end - 1])) --end;
    return text.substr(0, end);
}

std::size_t leadingWhite(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isWhite(text[n])) ++n;
    return n;
}

std::string_view ltrimView(std::string_view text) { return text.substr(leadingWhite(text)); }

// The text after its first white space, leading white space removed.
std::string_view afterFirstWhite(std::string_view text) {
    const int at = ATWHITE(text);
    return at == 0 ? std::string_view() : ltrimView(text.substr(std::size_t(at)));
}

}  // namespace

std::string RTRIMWHITE(std::string_view text) { return std::string(rtrimView(text)); }

std::string LTRIMWHITE(std::string_view text) { return std::string(ltrimView(text)); }

std::string GETLEADINGWHITESPACE(std::string_view text) { return std::string(text.substr(0, leadingWhite(text))); }

namespace {

// Where COMMENTSTRIP cuts: the first "//" (else the first "&&"), one
// white-space character before it included; npos when there is none.
std::size_t commentStart(std::string_view text) {
    std::size_t p = text.find("//");
    if (p == std::string_view::npos) p = text.find("&&");
    if (p == std::string_view::npos) return p;
    if (p > 0 && isWhite(text[p - 1])) --p;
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

void commentCut(std::string& text) {
    const std::size_t p = commentStart(text);
    if (p != std::string::npos) text.resize(rtrimView(std::string_view(text).substr(0, p)).size());
}

std::size_t leadingWhiteLength(std::string_view text) { return leadingWhite(text); }

int ATWHITE(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isWhite(text[i])) return int(i + 1);
    return 0;
}

bool COMPAREWITHTRAILINGWHITESPACE(std::string_view line, std::string_view word) {
    return line.size() > word.size() && startsWith(line, word) && isWhite(line[word.size()]);
}

namespace {

// Whether the text (from the first character after a statement's first
// word and its white space) begins with an operator: the statement is
// then an expression on a variable of that name.
bool operatorFollows(std::string_view rest) {
    if (rest.empty()) return false;
    const char c = rest[0], n = rest.size() > 1 ? rest[1] : '\0';
    if (c == '=' || c == ':') return true;  // =, ==, :=, and a message send
    if (n == '=' && (c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '^')) return true;
    return (c == '+' && n == '+') || (c == '-' && (n == '-' || n == '>'));
}

}  // namespace

std::size_t matchedWordsLength(std::string_view text, std::string_view form, bool open_paren, bool abbreviated) {
    std::size_t i = 0;  // in the text
    std::size_t f = 0;  // in the form
    for (bool first = true; f < form.size(); first = false) {
        std::size_t keywordEnd = f;
        while (keywordEnd < form.size() && form[keywordEnd] != ' ') ++keywordEnd;
        const std::string_view keyword = form.substr(f, keywordEnd - f);
        const bool last = keywordEnd >= form.size();
        f = keywordEnd + 1;
        if (!first) {
            const std::size_t white = leadingWhite(text.substr(i));
            if (white == 0) return 0;
            i += white;
        }
        std::size_t end = i;
        while (end < text.size() && !isWhite(text[end]) && !(open_paren && last && text[end] == '(')) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (abbreviated ? !isAbbreviation(word, keyword) : word != keyword) return 0;
        if (first && end < text.size() && isWhite(text[end]) && operatorFollows(ltrimView(text.substr(end)))) return 0;
        i = end;
    }
    return i;
}

bool nameFollows(std::string_view rest) {
    if (!rest.empty() && !isWhite(rest[0])) return false;
    rest = ltrimView(rest);
    if (rest.empty() || startsWith(rest, "//") || startsWith(rest, "&&")) return true;
    const char c = rest[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool codeWordStartLineMatch(std::string_view line, std::string_view keyword, bool needArgument) {
    // The placeholder is no word of the command.
    std::size_t placeholder = std::string_view::npos;
    bool words = false;
    for (std::size_t i = 0; i < keyword.size() && placeholder == std::string_view::npos; ++i) {
        if (keyword[i] == '<') placeholder = i;
        else words = words || keyword[i] == ' ';
    }
    if (placeholder != std::string_view::npos) keyword = rtrimView(keyword.substr(0, placeholder));
    // A short keyword of one word is only the whole line.
    if (keyword.size() < 4 && !words) return line == keyword;
    const std::size_t length = commandWordsLength(line, keyword);
    if (length == 0) return false;
    return !needArgument || placeholder == std::string_view::npos || !ltrimView(line.substr(length)).empty();
}

namespace {

// The length of the first of the keywords that starts the text as a
// whole word (commandWordsLength); 0 when none does.
template <std::size_t N>
std::size_t firstWords(std::string_view text, const std::string_view (&forms)[N]) {
    for (std::string_view form : forms)
        if (const std::size_t length = commandWordsLength(text, form)) return length;
    return 0;
}

constexpr std::string_view kRoutines[] = {"FUNCTION", "PROCEDURE"};
constexpr std::string_view kEntities[] = {"FUNCTION", "PROCEDURE", "METHOD", "ASSIGN", "CLASS"};
constexpr std::string_view kRoutinePrefixes[] = {"INIT", "EXIT"};

}  // namespace

EntityKind entityStartOf(std::string_view line) {
    if (line.empty()) return EntityKind::None;
    // STATIC FUNCTION, INIT PROCEDURE ...: a prefix word, then a routine.
    if (const std::size_t prefix = commandWordsLength(line, "STATIC")) {
        const std::size_t at = prefix + leadingWhite(line.substr(prefix));
        const std::size_t words = firstWords(line.substr(at), kRoutines);
        return words && nameFollows(line.substr(at + words)) ? EntityKind::Static : EntityKind::None;
    }
    if (const std::size_t prefix = firstWords(line, kRoutinePrefixes)) {
        const std::size_t at = prefix + leadingWhite(line.substr(prefix));
        const std::size_t words = firstWords(line.substr(at), kRoutines);
        return words && nameFollows(line.substr(at + words)) ? EntityKind::Entity : EntityKind::None;
    }
    const std::size_t words = firstWords(line, kEntities);
    return words && nameFollows(line.substr(words)) ? EntityKind::Entity : EntityKind::None;
}

std::string_view takeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void toTestText(std::string& text) {
    for (char& c : text) c = c == '\t' ? ' ' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool entityStartLineMatch(std::string_view line, std::string& scratch) {
    scratch.assign(line);
    toTestText(scratch);
    return entityStartOf(scratch) != EntityKind::None;
}

std::size_t entityStartsIn(std::string_view text, std::string& scratch) {
    std::size_t starts = 0;
    while (!text.empty()) starts += isEntityStartLine(takeLine(text), scratch);
    return starts;
}

std::string GETFUNCNAME(std::string_view line) {
    if (CODEWORDSTARTLINE(line, "STATIC") && ATWHITE(line) > 0) line = afterFirstWhite(line);
    if (startsWith(line, "INIT ")) line = ltrimView(line.substr(5));
    if (startsWith(line, "EXIT ")) line = ltrimView(line.substr(5));

    std::string_view name;
    if (ATWHITE(line) > 0) {
        name = afterFirstWhite(line);
        if (const auto paren = name.find('('); paren != std::string_view::npos) name = rtrimView(name.substr(0, paren));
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

std::vector<std::size_t> statementSeparators(std::string_view line) {
    std::vector<std::size_t> separators;
    if (line.find(';') == std::string_view::npos) return separators;
    int depth = 0;
    char previous = 0;  // the last character of code that is not white space
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (const std::size_t end = literalEnd(line, i, previous); end != i) {
            previous = line[end - 1];
            i = end - 1;
            continue;
        }
        if ((c == '/' || c == '&') && i + 1 < line.size() && line[i + 1] == c) {
            break;  // the comment
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (c == ';' && depth == 0) {
            std::string_view rest = ltrimView(line.substr(i + 1));
            if (!rest.empty() && !startsWith(rest, "//") && !startsWith(rest, "&&")) separators.push_back(i);
        }
        if (!isWhite(c)) previous = c;
    }
    return separators;
}

}  // namespace korvex
