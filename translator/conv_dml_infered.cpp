// Commands and database function calls on the inferred alias.
#include "translator/conv_dml_infered.h"

#include "frame/services/delim.h"
#include "translator/conv_dml.h"
#include "translator/conv_dml_commands.h"
#include "translator/dml_text.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

constexpr DMLCMDROW kCommandMethods[] = {
    {"SKIP", "skip"},
    {"SEEK", "seek"},
    {"CONTINUE", "continue"},
    {"SET FILTER TO <cExpr>", "setFilter"},
    {"SET FILTER TO", "clearFilter"},
    {"APPEND BLANK", "append"},
    {"PACK", "pack"},
    {"COMMIT", "commit"},
    {"ZAP", "zap"},
    {"UNLOCK", "unlock"},
    {"CLOSE INDEX", "clearIndex"},
    {"REINDEX", "reindex"},
    {"SET ORDER TO", "setOrder"},
};

using COMMANDCONVERTER = std::string (*)(std::string_view, std::string_view, std::string_view);

// What a command statement becomes: one of the converters, a row of the
// table, or (APPEND FROM) nothing at all.
struct PLAN {
    COMMANDCONVERTER CONVERTER = nullptr;
    const DMLCMDROW* ROW = nullptr;
    bool KEEP = false;
};

// The command words of a pattern: the text before its "<", trimmed.
std::string_view commandWords(std::string_view pattern) {
    return RTRIMWHITEVIEW(pattern.substr(0, pattern.find('<')));
}

// The statement after the pattern's words (each word a run of characters
// other than white space, however the statement abbreviates it) and the
// one character that separates them from the argument.
std::string_view afterWords(std::string_view statement, std::string_view words) {
    std::size_t count = 1;
    for (char c : words) count += c == ' ';
    std::size_t i = 0;
    for (std::size_t word = 0; word < count; ++word) {
        if (word > 0) i += LEADINGWHITELENGTH(statement.substr(i));
        while (i < statement.size() && !ISWHITE(statement[i])) ++i;
    }
    return i + 1 < statement.size() ? statement.substr(i + 1) : std::string_view();
}

// CODEWORDSTARTLINE after the cheap test that every match passes: the
// first four characters (all of a shorter keyword) are the keyword's.
bool codeword(std::string_view line, std::string_view keyword) {
    const std::size_t n = std::min<std::size_t>(4, keyword.size());
    return line.size() >= n && line.compare(0, n, keyword.substr(0, n)) == 0 && CODEWORDSTARTLINE(line, keyword);
}

bool rowMatches(const DMLCMDROW& row, std::string_view head, std::string_view statement) {
    const std::string_view words = commandWords(row.PATTERN);
    if (!codeword(head, words)) return false;
    if (row.PATTERN.find('<') == std::string_view::npos) return true;
    return !LTRIMWHITE(afterWords(statement, words)).empty();
}

PLAN plan(std::string_view t, std::string_view statement) {
    PLAN p;
    if (STARTSWITH(t, "SET INDE")) p.CONVERTER = CONVLINESETINDEX;
    else if (STARTSWITH(t, "INDEX ON")) p.CONVERTER = CONVLINEINDEXON;
    else if (codeword(t, "REPLACE")) p.CONVERTER = CONVLINEREPLACE;
    else if ((codeword(t, "DELETE") && !STARTSWITH(t, "DELETE FILE") && !STARTSWITH(t, "DELE FILE")) ||
             codeword(t, "RECALL"))
        p.CONVERTER = CONVLINEDELETE;
    else if (codeword(t, "LOCATE")) p.CONVERTER = CONVLINELOCATE;
    else if (STARTSWITH(t, "SET RELA")) p.CONVERTER = CONVLINESETRELATION;
    else if (STARTSWITH(t, "SKIP")) p.CONVERTER = CONVLINESKIP;
    else if (STARTSWITH(t, "APPEND FROM")) p.KEEP = true;
    else if (COMPAREWITHTRAILINGWHITESPACE(t, "GO") || COMPAREWITHTRAILINGWHITESPACE(t, "GOTO")) p.CONVERTER = CONVLINEGO;
    else {
        // A pattern is a whole command: SEEKER := 1 is no SEEK.
        const std::string_view head = t.substr(0, t.find('('));
        for (const DMLCMDROW& row : kCommandMethods) {
            if (rowMatches(row, head, statement)) {
                p.ROW = &row;
                break;
            }
        }
    }
    return p;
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
const DMLNAMEPAIR* serverCallAt(std::string_view text, std::size_t open, bool* access) {
    const std::string_view name = GETLASTTOKEN(text.substr(0, open));
    if (name.empty()) return nullptr;
    const DMLNAMEPAIR* row = DMLFUNCTION(name, access);
    if (!row) return nullptr;
    const std::string_view before = RTRIMWHITEVIEW(text.substr(0, open - name.size()));
    return !before.empty() && before.back() == ':' ? nullptr : row;
}

bool hasServerCall(std::string_view text) {
    for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1))
        if (serverCallAt(text, open, nullptr)) return true;
    return false;
}

// Every database function call of the text as a message to the alias.
void convertCalls(std::string& text, std::string_view alias) {
    std::size_t from = 0;
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', from)) {
        bool access = false;
        const DMLNAMEPAIR* row = serverCallAt(text, open, &access);
        if (!row) {
            from = open + 1;
            continue;
        }
        const std::size_t nameStart = open - GETLASTTOKEN(std::string_view(text).substr(0, open)).size();
        std::size_t close = closingParenthesis(text, open);
        if (close == std::string::npos) close = text.find(')', open);
        const std::size_t callEnd = close == std::string::npos ? text.size() : close + 1;
        std::string replacement(alias);
        replacement.append(":").append(row->SERVER);
        if (!access) replacement.append(text, open, callEnd - open);
        text.replace(nameStart, callEnd - nameStart, replacement);
        // On after the server's name: its own argument list is scanned too.
        from = nameStart + alias.size() + 1 + row->SERVER.size();
    }
}

}  // namespace

std::span<const DMLCMDROW> DMLCMDMETHODS() { return kCommandMethods; }

std::string CMDPARAMS(std::string_view pattern, std::string_view statement) {
    const std::string_view rest = afterWords(statement, commandWords(pattern));
    if (pattern.find('<') != std::string_view::npos) {
        const std::string expression = LTRIMWHITE(rest);
        return "{|| " + expression + "}, " + DELIM(expression);
    }
    if (rest.empty() && pattern == "SET ORDER TO") return "0";
    return std::string(rest);
}

bool DMLINFEREDAPPLIES(std::string_view test, std::string_view statement, bool command) {
    if (command) {
        const PLAN p = plan(test, statement);
        if (p.KEEP) return false;
        if (p.CONVERTER || p.ROW) return true;
    }
    return hasServerCall(statement);
}

std::string CONVLINEDMLINFERED(std::string_view test, std::string_view indent, std::string_view statement,
                               std::string_view alias, bool command) {
    std::string original(indent);
    original.append(statement);
    std::string s = original;
    const std::string comment = COMMENTSTRIP(s);
    std::string code = LTRIMWHITE(std::string_view(s).substr(std::min(indent.size(), s.size())));

    std::string result;
    bool converted = false;
    if (command) {
        const PLAN p = plan(test, code);
        if (p.KEEP) return original;
        if (p.CONVERTER) {
            result = p.CONVERTER(s, indent, alias);
            converted = true;
        } else if (p.ROW) {
            result.assign(indent).append(alias).append(":").append(p.ROW->METHOD);
            result.append("(").append(CMDPARAMS(p.ROW->PATTERN, code)).append(")");
            converted = true;
        }
    }
    if (!converted) {
        result = s;
        convertCalls(result, alias);
    }
    if (result == s) return original;
    return result + comment;
}

}  // namespace korvex
