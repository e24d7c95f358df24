// The expression fix-ups.
#include "translator/conv_fixups.h"

#include "translator/dml_text.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

#include <array>
#include <optional>

namespace korvex {
namespace {

constexpr SearchReplacePair kRenamed[] = {
    {"ARRAY(", "ArrayNew("},
    {"BREAK(", "_Break("},
    {"DATE(", "Today("},
    {"DOWN(", "_Down("},
    {"END(", "_End("},
    {"INT(", "Integer("},
    {"FIELD(", "FieldName("},
    {"FIELD->", "_FIELD->"},
    {"MEMVAR->", "_MEMVAR->"},
    {"WORD(", "ToWord("},
    {"MEMORY(-1", "CollectForced("},
    {"BLIMEMPAK(", "CollectForced("},
};

// Each pair's name (its search text up to the "(" or "->") and whether an
// "->" follows it there.
struct RenamedName {
    std::string_view name;
    bool arrow = false;
};
constexpr auto kRenamedNames = [] {
    std::array<RenamedName, std::size(kRenamed)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view search = kRenamed[i].search;
        const std::size_t end = search.find_first_of("(-");
        names[i] = {search.substr(0, end), search[end] == '-'};
    }
    return names;
}();

bool continuesName(char c) { return isLetter(c) || c == '_'; }

// The first character after `at` that is not white space; 0 when none.
char nextNonWhite(std::string_view text, std::size_t at) {
    for (; at < text.size(); ++at)
        if (!isWhite(text[at])) return text[at];
    return 0;
}

}  // namespace

std::string DELWHITESPACE(std::string_view text) {
    std::string result;
    for (char c : text)
        if (!isWhite(c)) result += c;
    return result;
}

// The fix-ups below build their result as they scan (text up to an
// occurrence copied, then the replacement): a long statement full of
// occurrences costs its length, not its length for each one.

void CONVLINEIF(std::string& statement) {
    // The window starts at the statement's own IF, which is never a call.
    const std::size_t white = leadingWhiteLength(statement);
    std::size_t window = findNoCase(std::string_view(statement).substr(white, 2), "IF") == 0 ? white : 0;
    std::string out;
    std::size_t copied = 0;
    std::optional<Literals> literals;  // found when a call is
    for (std::size_t at = findNoCase(statement, "IF", window); at != std::string::npos;
         at = findNoCase(statement, "IF", window)) {
        // An IF at the window's start is passed over: the statement's own.
        if (at != window && !continuesName(statement[at - 1]) && nextNonWhite(statement, at + 2) == '(' &&
            !(literals ? *literals : literals.emplace(statement)).inside(at)) {
            out.append(statement, copied, at - copied).append("I");
            copied = at;
        }
        window = at + 1;
    }
    if (copied == 0) return;
    statement = out.append(statement, copied);
}

void CONVLINECLASSNAME(std::string& statement) {
    constexpr std::string_view kMessage = ":CLASSNAME";
    std::string out;
    std::size_t copied = 0;
    std::size_t from = 0;
    std::optional<Literals> literals;
    for (std::size_t at = findNoCase(statement, kMessage, from); at != std::string::npos;
         at = findNoCase(statement, kMessage, from)) {
        std::size_t end = at + kMessage.size();
        const std::string_view receiver = GETLASTTOKEN(std::string_view(statement).substr(0, at));
        from = end;
        if (receiver.empty() || (end < statement.size() && isIdentChar(statement[end]))) continue;
        if ((literals ? *literals : literals.emplace(statement)).inside(at)) continue;
        // ClassName() is the same message as ClassName.
        std::size_t after = end + leadingWhiteLength(std::string_view(statement).substr(end));
        if (after < statement.size() && statement[after] == '(') {
            const std::size_t close = after + 1 + leadingWhiteLength(std::string_view(statement).substr(after + 1));
            if (close < statement.size() && statement[close] == ')') end = close + 1;
        }
        const std::size_t start = at - receiver.size();
        out.append(statement, copied, start - copied).append("Symbol2String(ClassName(").append(receiver);
        out.append("))");
        copied = from = end;
    }
    if (copied == 0) return;
    statement = out.append(statement, copied);
}

void CONVLINEPREPROCESS(std::string& statement, const TranslateList& translates) {
    for (const TranslateEntry& entry : translates) {
        if (entry.pattern.empty() || statement.find(entry.pattern) == std::string::npos) continue;
        // As the preprocessor does, a pattern is not looked for in literals.
        const Literals literals(statement);
        std::size_t at = literals.FIND(statement, entry.pattern);
        if (at == std::string::npos) continue;
        std::string out;
        std::size_t copied = 0;
        for (; at != std::string::npos; at = literals.FIND(statement, entry.pattern, copied)) {
            out.append(statement, copied, at - copied).append(entry.result);
            copied = at + entry.pattern.size();
        }
        statement = out.append(statement, copied);
    }
}

int ATDISCRETE(std::string_view name, std::string_view text) {
    if (name.empty()) return 0;
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 2)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !isIdentChar(text[at - 1])) && (end == text.size() || !isIdentChar(text[end])))
            return int(at + 1);
    }
    return 0;
}

void STRTRANDISCRETE(std::string& text, std::string_view name, std::string_view replacement) {
    // A name inside a literal is text: "MAXLEN" stays.
    const Literals literals(text);
    std::string out;
    std::size_t copied = 0;
    std::size_t from = 0;
    bool replaced = false;
    while (from <= text.size()) {
        const int at = ATDISCRETE(name, std::string_view(text).substr(from));
        if (at == 0) break;
        const std::size_t start = from + std::size_t(at - 1);
        if (const std::size_t after = literals.SKIP(start); after != start) {
            from = after;
            continue;
        }
        out.append(text, copied, start - copied).append(replacement);
        copied = from = start + name.size();
        replaced = true;
    }
    if (!replaced) return;
    text = out.append(text, copied);
}

void CONVLINEBADDEFINES(std::string& statement, const BadDefines& names) {
    for (const std::string& name : names) {
        if (name.empty() || statement.find(name) == std::string::npos) continue;
        STRTRANDISCRETE(statement, name, name + "()");
    }
}

void CONVLINEOEM2_CHR(std::string& statement) {
    // Only characters above 127 are changed: a statement without one (as
    // good as every statement) is passed over after one quick look.
    unsigned char high = 0;
    for (char c : statement) high |= static_cast<unsigned char>(c);
    if (high < 128) return;
    std::string out;
    std::size_t copied = 0;
    char quote = 0;  // the quote of the literal being read; 0 outside literals
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (!quote) {
            if (c == '"' || c == '\'') quote = c;
            // The comment is not code: its characters stay as written.
            else if ((c == '/' || c == '&') && i + 1 < statement.size() && statement[i + 1] == c) break;
            continue;
        }
        if (c == quote) {
            quote = 0;
            continue;
        }
        if (static_cast<unsigned char>(c) <= 127) continue;

        std::size_t start = i;
        // The character before is the quote itself when the literal began
        // here (a character replaced just before ends with a quote too, so
        // the written text is looked at).
        const bool opens = (start > copied ? statement[i - 1] : (out.empty() ? '\0' : out.back())) == quote;
        if (opens && start > copied) --start;
        else if (opens) out.pop_back();
        out.append(statement, copied, start - copied);
        if (!opens) out.append(1, quote).append("+");
        out.append("_chr(").append(std::to_string(static_cast<unsigned char>(c))).append(")");
        std::size_t end = i + 1;
        const bool closes = end < statement.size() && statement[end] == quote;
        if (closes) ++end;  // the literal ended with it
        else out.append("+").append(1, quote);
        copied = end;
        i = end - 1;
        if (closes) quote = 0;
    }
    if (copied == 0) return;
    statement = out.append(statement, copied);
}

int ATWITHEMBEDDEDWHITESPACE(std::string_view search, std::string_view text, std::size_t* length, std::size_t from) {
    const std::size_t start = from == 0 ? 0 : from - 1;
    if (search.empty() || search.back() != '(') {
        const std::size_t at = findNoCase(text, search, start);
        if (at == std::string_view::npos) return 0;
        if (length) *length = search.size();
        return int(at + 1);
    }
    // NAME( and NAME followed by white space and "(": the earliest.
    const std::string_view name = search.substr(0, search.size() - 1);
    for (std::size_t at = findNoCase(text, name, start); at != std::string_view::npos;
         at = findNoCase(text, name, at + 1)) {
        std::size_t open = at + name.size();
        open += leadingWhiteLength(text.substr(open));
        if (open < text.size() && text[open] == '(') {
            if (length) *length = open + 1 - at;
            return int(at + 1);
        }
    }
    return 0;
}

void CONVLINESARONE(std::string& statement, std::string_view search, std::string_view replacement) {
    // The result is built in one pass: a long statement with many
    // occurrences costs its length, not its length for each. The search
    // runs on the statement as it was; what stands before an occurrence
    // is the same there (every replacement ends as its search text does,
    // in a character that continues no name).
    std::string result;
    std::size_t copied = 0;
    std::size_t from = 1;
    std::size_t length = 0;
    std::optional<Literals> literals;  // found with the first occurrence
    for (int at = ATWITHEMBEDDEDWHITESPACE(search, statement, &length, from); at > 0;
         at = ATWITHEMBEDDEDWHITESPACE(search, statement, &length, from)) {
        const std::size_t start = std::size_t(at - 1);
        // A function named inside a literal is text: "DATE()" stays.
        if (const std::size_t after = (literals ? *literals : literals.emplace(statement)).SKIP(start);
            after != start) {
            from = after + 1;
        } else if (start == 0 || !continuesName(statement[start - 1])) {
            result.append(statement, copied, start - copied).append(replacement);
            copied = start + length;
            from = copied + 1;
        } else {
            from = start + 2;
        }
    }
    if (copied == 0) return;
    statement = result.append(statement, copied);
}

std::span<const SearchReplacePair> searchAndReplaceTable() { return kRenamed; }

void CONVLINESEARCHANDREPLACE(std::string& statement) {
    // Every search text holds "(" or "->": most statements are passed over
    // at once.
    const bool call = statement.find('(') != std::string::npos;
    const bool alias = statement.find("->") != std::string::npos;
    if (!call && !alias) return;
    // A pair is searched in full only when a name before some "(" or
    // "->" ends with its name: one pass over the statement finds them.
    unsigned candidates = 0;
    for (std::size_t at = 0; at < statement.size(); ++at) {
        const char c = statement[at];
        if (c != '(' && !(c == '-' && at + 1 < statement.size() && statement[at + 1] == '>')) continue;
        const std::string_view before = c == '(' ? rtrimWhiteView(std::string_view(statement).substr(0, at))
                                                 : std::string_view(statement).substr(0, at);
        const std::string_view token = GETLASTTOKEN(before);
        if (token.empty()) continue;
        for (std::size_t i = 0; i < kRenamedNames.size(); ++i) {
            const auto& [name, arrow] = kRenamedNames[i];
            if (arrow != (c == '-') || token.size() < name.size()) continue;
            if (equalsNoCase(token.substr(token.size() - name.size()), name)) candidates |= 1u << i;
        }
    }
    for (std::size_t i = 0; i < std::size(kRenamed); ++i)
        if (candidates & (1u << i)) CONVLINESARONE(statement, kRenamed[i].search, kRenamed[i].replacement);
}

}  // namespace korvex
