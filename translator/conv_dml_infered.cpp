// Commands and database function calls on the inferred alias.
#include "translator/conv_dml_infered.h"

#include "frame/services/delim.h"
#include "translator/conv_dml.h"
#include "translator/conv_dml_commands.h"
#include "translator/conv_dml_params.h"
#include "translator/dml_text.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>

namespace korvex {
namespace {

constexpr DmlCmdRow kCommandMethods[] = {
    {"SKIP", "skip", CmdArgument::Text},
    {"SEEK", "seek", CmdArgument::Key},
    {"CONTINUE", "continue", CmdArgument::None},
    {"SET FILTER TO <cExpr>", "setFilter", CmdArgument::Expression},
    {"SET FILTER TO", "clearFilter", CmdArgument::None},
    {"APPEND BLANK", "append", CmdArgument::None},
    {"PACK", "pack", CmdArgument::None},
    {"COMMIT", "commit", CmdArgument::None},
    {"ZAP", "zap", CmdArgument::None},
    {"UNLOCK", "unlock", CmdArgument::None},
    {"CLOSE INDEXES", "clearIndex", CmdArgument::None},
    {"REINDEX", "reindex", CmdArgument::None},
    {"SET ORDER TO", "setOrder", CmdArgument::Order},
};

// Commands on the current work area that the server tables have no form
// for: they stay as written, with a report line. They are looked for
// after the table, so APPEND is every APPEND but APPEND BLANK (APPEND
// FROM x SDF, APPEND NEXT 14 FROM x).
constexpr std::string_view kKeptCommands[] = {
    "APPEND", "COPY TO", "COPY STRUCTURE", "SORT", "TOTAL",   "UPDATE",      "JOIN",
    "COUNT",  "SUM",     "AVERAGE",        "LIST", "DISPLAY", "REPORT FORM", "LABEL FORM",
};

// The clause words that make LOCA the LOCATE command rather than LOCAL.
constexpr std::string_view kLocateClauses[] = {"FOR", "WHILE", "NEXT", "RECORD", "REST", "ALL"};

using CommandConverter = std::string (*)(std::string_view, std::string_view, std::string_view);

// What a command statement becomes: one of the converters, a row of the
// table, or (a kept command) nothing at all.
struct Plan {
    CommandConverter converter = nullptr;
    const DmlCmdRow* row = nullptr;
    bool keep = false;
};

// The command words of a pattern: the text before its "<", trimmed.
std::string_view commandWords(std::string_view pattern) { return rtrimWhiteView(pattern.substr(0, pattern.find('<'))); }

// The statement after the pattern's words (each word a run of characters
// other than white space, however the statement abbreviates it) and the
// one character that separates them from the argument.
std::string_view afterWords(std::string_view statement, std::string_view words) {
    std::size_t count = 1;
    for (char c : words) count += c == ' ';
    std::size_t i = 0;
    for (std::size_t word = 0; word < count; ++word) {
        if (word > 0) i += leadingWhiteLength(statement.substr(i));
        while (i < statement.size() && !isWhite(statement[i])) ++i;
    }
    return i + 1 < statement.size() ? statement.substr(i + 1) : std::string_view();
}

bool rowMatches(const DmlCmdRow& row, std::string_view head, std::string_view statement) {
    if (head.empty() || head[0] != row.pattern[0]) return false;
    const std::string_view words = commandWords(row.pattern);
    if (!CODEWORDSTARTLINE(head, words)) return false;
    if (row.pattern.find('<') == std::string_view::npos) return true;
    return !LTRIMWHITE(afterWords(statement, words)).empty();
}

// LOCA abbreviates both LOCAL and LOCATE: it is the command when nothing
// or one of LOCATE's clauses follows (LOCA FOR x), the declaration
// otherwise (LOCA x, y := 1), as Clipper reads it.
bool locate(std::string_view t) {
    const std::size_t words = commandWordsLength(t, "LOCATE");
    if (words == 0) return false;
    if (words > 4) return true;
    const std::string_view rest = std::string_view(t).substr(words + leadingWhiteLength(t.substr(words)));
    if (rest.empty()) return true;
    const std::string_view clause = rest.substr(0, std::min(rest.size(), rest.find(' ')));
    for (std::string_view word : kLocateClauses)
        if (isAbbreviation(clause, word)) return true;
    return false;
}

// The commands plan() gives a converter of their own (in its order).
constexpr std::string_view kConvertedCommands[] = {"SET INDEX", "INDEX ON",     "REPLACE", "DELETE", "RECALL",
                                                   "LOCATE",    "SET RELATION", "SKIP",    "GO",     "GOTO"};

// Whether the upper-case text starts as a command that plan() knows may:
// every form there is matched by its first word, which the text must begin
// with at least two of its letters. Most statements (IF, DO, CASE, @ ...)
// are told apart here. By letter pairs: kFirstPairs[a] has bit b when a
// first word starts with the letters a, b.
constexpr auto kFirstPairs = [] {
    std::array<std::uint32_t, 26> pairs{};
    auto add = [&pairs](std::string_view form) { pairs[std::size_t(form[0] - 'A')] |= 1u << (form[1] - 'A'); };
    for (std::string_view form : kConvertedCommands) add(form);
    for (const DmlCmdRow& row : kCommandMethods) add(row.pattern);
    for (std::string_view form : kKeptCommands) add(form);
    return pairs;
}();

bool mayBePlanned(std::string_view t) {
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'Z' || t[1] < 'A' || t[1] > 'Z') return false;
    return (kFirstPairs[std::size_t(t[0] - 'A')] >> (t[1] - 'A')) & 1u;
}

Plan fullPlan(std::string_view t, std::string_view statement);

Plan plan(std::string_view t, std::string_view statement) {
    if (mayBePlanned(t)) return fullPlan(t, statement);
    // (The builds with assertions check that the full tests agree.)
    assert(!fullPlan(t, statement).converter && !fullPlan(t, statement).row && !fullPlan(t, statement).keep);
    return {};
}

Plan fullPlan(std::string_view t, std::string_view statement) {
    Plan p;
    if (CODEWORDSTARTLINE(t, "SET INDEX")) p.converter = CONVLINESETINDEX;
    else if (CODEWORDSTARTLINE(t, "INDEX ON")) p.converter = CONVLINEINDEXON;
    else if (CODEWORDSTARTLINE(t, "REPLACE")) p.converter = CONVLINEREPLACE;
    else if ((CODEWORDSTARTLINE(t, "DELETE") && !CODEWORDSTARTLINE(t, "DELETE FILE")) || CODEWORDSTARTLINE(t, "RECALL"))
        p.converter = CONVLINEDELETE;
    else if (locate(t)) p.converter = CONVLINELOCATE;
    else if (CODEWORDSTARTLINE(t, "SET RELATION")) p.converter = CONVLINESETRELATION;
    else if (CODEWORDSTARTLINE(t, "SKIP")) p.converter = CONVLINESKIP;
    else if (const std::size_t go = std::max(commandWordsLength(t, "GO"), commandWordsLength(t, "GOTO"));
             go > 0 && go < t.size())
        p.converter = CONVLINEGO;
    else {
        // A pattern is a whole command: SEEKER := 1 is no SEEK.
        const std::string_view head = t.substr(0, t.find('('));
        for (const DmlCmdRow& row : kCommandMethods) {
            if (rowMatches(row, head, statement)) {
                p.row = &row;
                return p;
            }
        }
        // Words of their own, the short ones too (SUM x TO n).
        for (std::string_view kept : kKeptCommands) {
            if (commandWordsLength(t, kept) > 0) {
                p.keep = true;
                break;
            }
        }
    }
    return p;
}

// The text without a last word that is the clause word; true when it was
// there.
bool takeLastWord(std::string& text, std::string_view word) {
    std::size_t length = 0;
    const std::size_t at = findClauseWord(upperCopy(text), word, false, &length);
    if (at == std::string::npos || at + length != text.size()) return false;
    text = RTRIMWHITE(std::string_view(text).substr(0, at));
    return true;
}

// SEEK key [SOFTSEEK]: the key, and the flag as the server's second
// argument.
std::string seekArguments(std::string_view rest) {
    std::string key = RTRIMWHITE(rest);
    return takeLastWord(key, "SOFTSEEK") ? key + ", .T." : key;
}

// SET ORDER TO [n | TAG name [IN file]]: the number or the name (and the
// file) as the server takes them.
std::string orderArguments(std::string_view rest) {
    std::string text = RTRIMWHITE(rest);
    if (text.empty()) return "0";
    std::string probe = " " + text;
    const std::string tag = CONVLINECMDGETPARAM(probe, "TAG");
    if (tag.empty()) return text;
    const std::string file = CONVLINECMDGETPARAM(probe, "IN");
    return file.empty() ? tag : tag + ", " + file;
}

// Whether the row can take what follows its words in the statement: a row
// without an argument takes nothing, SET ORDER TO nothing beyond its
// TAG and IN clauses.
bool takesArgument(const DmlCmdRow& row, std::string_view statement) {
    const std::string rest = LTRIMWHITE(RTRIMWHITE(afterWords(statement, commandWords(row.pattern))));
    if (row.argument == CmdArgument::None) return rest.empty();
    if (row.argument == CmdArgument::Key) {
        // SEEK key LAST, with or without SOFTSEEK before it.
        std::string key = rest;
        takeLastWord(key, "SOFTSEEK");
        return !takeLastWord(key, "LAST") && !key.empty();
    }
    if (row.argument != CmdArgument::Order) return true;
    std::string probe = " " + rest;
    if (findClauseWord(upperCopy(probe), "TAG", false) == std::string::npos) return true;
    CONVLINECMDGETPARAM(probe, "TAG");
    CONVLINECMDGETPARAM(probe, "IN");
    return rtrimWhiteView(probe).empty();
}

// The position of the ")" that closes the "(" at `open`; npos when none.
std::size_t closingParenthesis(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// The database function named just before the "(" at `open`, unless it is
// already a message (a ":" before it); nullptr when none.
const DmlNamePair* serverCallAt(std::string_view text, std::size_t open, bool* access) {
    const std::string_view name = GETLASTTOKEN(text.substr(0, open));
    if (name.empty()) return nullptr;
    // A message (the converted commands are full of them) is looked up in
    // no table.
    const std::string_view before = rtrimWhiteView(text.substr(0, open - name.size()));
    if (!before.empty() && before.back() == ':') return nullptr;
    // (cAlias)->(DBSKIP()): the call belongs to the work area named there.
    if (!before.empty() && before.back() == '(' && rtrimWhiteView(before.substr(0, before.size() - 1)).ends_with("->"))
        return nullptr;
    return dmlFunction(name, access);
}

bool hasServerCall(std::string_view text) {
    // Most statements call no database function: they are not walked for
    // literals.
    std::optional<Literals> literals;
    for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1))
        if (serverCallAt(text, open, nullptr) && !(literals ? *literals : literals.emplace(text)).inside(open))
            return true;
    return false;
}

// Every database function call of the text as a message to the alias,
// in one pass: a method keeps its argument list, which is scanned on for
// calls of its own; an access drops it. A call inside a literal is text.
void convertCalls(std::string& text, std::string_view alias) {
    std::optional<Literals> literals;  // found with the first call
    std::string out;
    std::size_t copied = 0;
    std::size_t from = 0;
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', from)) {
        bool access = false;
        const DmlNamePair* row = serverCallAt(text, open, &access);
        from = open + 1;
        if (!row) continue;
        if (const std::size_t after = (literals ? *literals : literals.emplace(text)).SKIP(open); after != open) {
            from = after;
            continue;
        }
        const std::size_t nameStart = open - GETLASTTOKEN(std::string_view(text).substr(0, open)).size();
        out.append(text, copied, nameStart - copied).append(alias).append(":").append(row->server);
        copied = open;
        if (access) {
            std::size_t close = closingParenthesis(text, open);
            if (close == std::string::npos) close = text.find(')', open);
            copied = from = close == std::string::npos ? text.size() : close + 1;
        }
    }
    if (copied == 0) return;
    text = out.append(text, copied);
}

}  // namespace

void dmlServerCalls(std::string& text, std::string_view alias) { convertCalls(text, alias); }

bool dmlHasServerCall(std::string_view text) { return hasServerCall(text); }

std::span<const DmlCmdRow> DMLCMDMETHODS() { return kCommandMethods; }

std::span<const std::string_view> dmlKeptCommands() { return kKeptCommands; }

std::string CMDPARAMS(const DmlCmdRow& row, std::string_view statement) {
    const std::string_view rest = afterWords(statement, commandWords(row.pattern));
    switch (row.argument) {
    case CmdArgument::Expression: {
        const std::string expression = LTRIMWHITE(rest);
        // SET FILTER TO &cExpr: the variable holds the condition's text.
        if (expression.size() > 1 && expression[0] == '&' && isIdentifier(std::string_view(expression).substr(1)))
            return "{|| " + expression + "}, " + expression.substr(1);
        return "{|| " + expression + "}, " + DELIM(expression);
    }
    case CmdArgument::Key: return seekArguments(rest);
    case CmdArgument::Order: return orderArguments(rest);
    case CmdArgument::None:
    case CmdArgument::Text: break;
    }
    return std::string(rest);
}

bool dmlInferedApplies(std::string_view test, std::string_view statement, bool command) {
    if (command) {
        const Plan p = plan(test, statement);
        if (p.keep || p.converter || p.row) return true;
    }
    return hasServerCall(statement);
}

std::string CONVLINEDMLINFERED(std::string_view test, std::string_view indent, std::string_view statement,
                               std::string_view alias, bool command, bool* kept) {
    std::string original(indent);
    original.append(statement);
    std::string s = original;
    const std::string comment = COMMENTSTRIP(s);
    std::string code = LTRIMWHITE(std::string_view(s).substr(std::min(indent.size(), s.size())));

    std::string result;
    bool converted = false;
    if (command) {
        const Plan p = plan(test, code);
        if (p.keep || (p.row && !takesArgument(*p.row, code))) {
            if (p.keep) reportNoServerMethod(rtrimWhiteView(test));
            else reportNotConverted(rtrimWhiteView(test), notconverted::kClauses);
            if (kept) *kept = true;
            return original;
        }
        if (p.converter) {
            result = p.converter(s, indent, alias);
            converted = true;
            // A converter that leaves its command as written has reported it.
            if (kept) *kept = result == s;
        } else if (p.row) {
            result.assign(indent).append(alias).append(":").append(p.row->method);
            result.append("(").append(CMDPARAMS(*p.row, code)).append(")");
            converted = true;
        }
    }
    if (!converted) {
        result = s;
        convertCalls(result, alias);
    } else if (result != s) {
        // The calls in its clauses, as in any other statement.
        convertCalls(result, alias);
    }
    if (result == s) return original;
    return result + comment;
}

}  // namespace korvex
