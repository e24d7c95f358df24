// The database commands on the inferred alias.
#include "translator/conv_dml_commands.h"

#include "frame/services/delim.h"
#include "translator/conv_dml.h"
#include "translator/conv_dml_fields.h"
#include "translator/conv_dml_infered.h"
#include "translator/conv_dml_params.h"
#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

#include <vector>

namespace korvex {
namespace {

// The words that end a FOR or WHILE condition: the other clauses of the
// commands that take one.
constexpr std::string_view kScopeClauses[] = {"FOR", "WHILE", "NEXT", "RECORD", "REST", "ALL"};
constexpr std::string_view kIndexClauses[] = {
    "TO",   "TAG",    "FOR",       "WHILE",      "NEXT",     "RECORD",     "REST",   "ALL",       "EVERY",
    "EVAL", "UNIQUE", "ASCENDING", "DESCENDING", "ADDITIVE", "USECURRENT", "CUSTOM", "NOOPTIMIZE"};
// The clauses of INDEX ON that the server's createIndex and createOrder
// cannot take: {word, whether a value follows it}.
struct LeftClause {
    std::string_view word;
    bool value;
};
// clang-format off
constexpr LeftClause kIndexClausesLeftOut[] = {
    {"NEXT", true},        {"RECORD", true},   {"EVERY", true},  {"EVAL", true},
    {"REST", false},       {"ALL", false},     {"DESCENDING", false},
    {"ADDITIVE", false},   {"USECURRENT", false}, {"CUSTOM", false}, {"NOOPTIMIZE", false},
};
// clang-format on
// The scope clauses of REPLACE, DELETE, RECALL and LOCATE that the
// server's calls have no argument for.
constexpr std::string_view kScopesLeftOut[] = {"NEXT", "RECORD", "REST"};

// Whether a scope clause that no server call takes stands in the text
// (once its FOR and WHILE conditions are read out of it).
bool scopeLeftOut(std::string_view text) {
    const std::string upper = upperCopy(text);
    for (std::string_view word : kScopesLeftOut)
        if (findClauseWord(upper, word, false) != std::string::npos) return true;
    return false;
}

std::string trimmed(std::string_view text) { return LTRIMWHITE(RTRIMWHITE(text)); }

// A statement of several physical lines: CR LF and the indentation
// between them.
void newLine(std::string& result, std::string_view indent) { result.append("\r\n").append(indent); }

// The start of a message line: I + A + ":".
std::string message(std::string_view indent, std::string_view alias) {
    return std::string(indent).append(alias).append(":");
}

// The text after the keyword at the start of the statement (after I).
std::string_view afterKeyword(std::string_view line, std::string_view indent, std::size_t length) {
    // substr throws when it starts beyond the end, so a line shorter than its indentation and
    // keyword gives an empty text instead.
    const std::size_t from = indent.size() + length;
    return from < line.size() ? line.substr(from) : std::string_view();
}

// Splits a list at its top-level commas, each element trimmed.
std::vector<std::string> topLevelParams(std::string_view list) {
    // The result holds at least one element, even for an empty list. An element that reaches the
    // end of the list is the last one; otherwise its length plus one for the comma is dropped. "a,
    // f(b, c)" gives "a" and "f(b, c)".
    std::vector<std::string> params;
    while (true) {
        const std::string_view raw = GETNEXTPARAM(list);
        params.push_back(trimmed(raw));
        if (raw.size() >= list.size()) break;
        list.remove_prefix(raw.size() + 1);
    }
    return params;
}

}  // namespace

std::string GETNEXTTOKEN(std::string_view text, std::size_t start, std::size_t& position) {
    std::size_t i = start == 0 ? 0 : start - 1;
    while (i < text.size() && !isIdentChar(text[i])) ++i;
    if (i >= text.size()) {
        position = 0;
        return {};
    }
    std::size_t end = i;
    while (end < text.size() && isIdentChar(text[end])) ++end;
    const std::size_t begin = (i > 0 && text[i - 1] == '&') ? i - 1 : i;
    position = begin + 1;
    return std::string(text.substr(begin, end - begin));
}

char GETNEXTNONWHITECHR(std::string_view text, std::size_t position) {
    for (std::size_t i = position; i < text.size(); ++i)
        if (!isWhite(text[i])) return text[i];
    return 0;
}

std::string CONVLINESETINDEX(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string list;
    std::string matched;
    if (const int at = ATWITHSURROUNDINGWHITESPACE("TO", upperCopy(line), false, false, &matched); at > 0)
        list = std::string(line.substr(std::size_t(at - 1) + matched.size()));
    const bool additive = takeFlagWord(list, "ADDITIVE");
    std::string result;
    if (!additive) result = message(indent, alias) + "clearIndex()";
    if (!trimmed(list).empty()) {
        for (const std::string& file : topLevelParams(list)) {
            if (!result.empty()) newLine(result, "");
            result.append(message(indent, alias)).append("setIndex(").append(FILELITERAL2FILEPARAM(file)).append(")");
        }
    }
    return result.empty() ? std::string(line) : result;
}

std::string CONVLINEINDEXON(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string to = CONVLINECMDGETPARAM(text, "TO");
    const std::string tag = CONVLINECMDGETPARAM(text, "TAG");
    // What the server cannot take is read out of the key and reported.
    std::vector<std::string_view> leftOut;
    if (!convLineCmdGetExpression(text, "FOR", kIndexClauses).empty()) leftOut.push_back("FOR");
    if (!convLineCmdGetExpression(text, "WHILE", kIndexClauses).empty()) leftOut.push_back("WHILE");
    for (const LeftClause& clause : kIndexClausesLeftOut) {
        const bool there = clause.value ? findClauseWord(upperCopy(text), clause.word, false) != std::string::npos
                                        : takeFlagWord(text, clause.word);
        if (clause.value && there) CONVLINECMDGETPARAM(text, clause.word, false, 0);
        if (there) leftOut.push_back(clause.word);
    }
    // ASCENDING is the order every index has.
    takeFlagWord(text, "ASCENDING");
    const bool unique = takeFlagWord(text, "UNIQUE");

    const std::size_t white = leadingWhiteLength(text);
    const std::size_t words = commandWordsLength(upperCopy(std::string_view(text).substr(white)), "INDEX ON");
    const std::string key = words == 0 ? std::string() : trimmed(std::string_view(text).substr(white + words));
    std::string result = message(indent, alias);
    if (tag.empty()) result.append("createIndex(").append(to);
    else result.append("createOrder(").append(to).append(", ").append(tag);
    result.append(", ").append(DELIM(key)).append(", {|| ").append(key).append("}");
    if (unique) result.append(", .T.");
    for (std::string_view clause : leftOut) reportClauseLeftOut(statementTest(line), clause);
    return result + ")";
}

namespace {

// One assignment of a REPLACE: the field (with its alias when it names
// one) and the value.
struct ReplacePair {
    std::string alias;  // "" for a field of the current work area
    std::string field;
    std::string value;
    bool macro = false;
};

// Reads the assignment list; false when it cannot be read to its end (a
// list read in part would lose its other assignments). An alias written
// as an expression ((cAlias)->NAME, &cAlias->NAME) sets *expression.
bool readAssignments(std::string_view list, std::vector<ReplacePair>& pairs, bool* expression) {
    std::string_view rest = list;
    while (true) {
        ReplacePair pair;
        std::size_t at = 0;
        pair.field = GETNEXTTOKEN(rest, 1, at);
        // Only white space may stand before the field name.
        if (pair.field.empty() || !rtrimWhiteView(rest.substr(0, at - 1)).empty()) {
            // (cAlias)->NAME: an alias expression before the field.
            const std::string_view head = rest.substr(leadingWhiteLength(rest));
            if (!head.empty() && head[0] == '(') {
                int depth = 0;
                for (std::size_t i = 0; i < head.size(); ++i) {
                    if (head[i] == '(') ++depth;
                    else if (head[i] == ')' && --depth == 0) {
                        const std::string_view after = head.substr(i + 1);
                        *expression = after.substr(leadingWhiteLength(after), 2) == "->";
                        break;
                    }
                }
            }
            return false;
        }
        std::string_view after = rest.substr(at - 1 + pair.field.size());
        // ALIAS->FIELD: the field of that work area; FIELD->NAME names a
        // field of the current one.
        const std::size_t arrow = leadingWhiteLength(after);
        if (after.substr(arrow, 2) == "->") {
            if (pair.field[0] == '&') {
                *expression = true;
                return false;
            }
            if (!equalsNoCase(pair.field, "FIELD")) pair.alias = pair.field;
            after.remove_prefix(arrow + 2);
            const std::size_t white = leadingWhiteLength(after);
            std::size_t end = white;
            while (end < after.size() && isIdentChar(after[end])) ++end;
            if (end == white) return false;
            pair.field = std::string(after.substr(white, end - white));
            after.remove_prefix(end);
        }
        // WITH, with white space on both sides, comes next.
        const std::size_t with = leadingWhiteLength(after);
        if (with == 0 || !matchesNoCase(after, with, "WITH") || with + 4 >= after.size() || !isWhite(after[with + 4]))
            return false;
        after.remove_prefix(with + 5);
        const std::string_view raw = GETNEXTPARAM(after);
        pair.value = trimmed(raw);
        if (pair.value.empty()) return false;
        pair.macro = pair.field[0] == '&';
        pairs.push_back(std::move(pair));
        if (raw.size() >= after.size()) return true;
        rest = after.substr(raw.size() + 1);
    }
}

// Aliased references inside a value or condition as server messages.
std::string withMessages(const std::string& text) {
    return text.find("->") == std::string::npos ? text : CONVLINEDML(text);
}

}  // namespace

std::optional<std::string> convLineReplaceAliased(std::string_view line, std::string_view indent,
                                                  std::string_view alias, const FieldList& fields) {
    std::string text(line);
    const std::string forClause = withMessages(convLineCmdGetExpression(text, "FOR", kScopeClauses));
    const std::string whileClause = withMessages(convLineCmdGetExpression(text, "WHILE", kScopeClauses));

    const std::string_view body = std::string_view(text).substr(std::min(indent.size(), text.size()));
    const int white = ATWHITE(body);
    if (white == 0) {
        if (alias.empty()) return std::nullopt;
        reportNotConverted(statementTest(line), notconverted::kAssignments);
        return std::string(line);
    }
    std::string list = trimmed(body.substr(std::size_t(white)));
    bool all = false;
    if (list.size() > 3 && equalsNoCase(std::string_view(list).substr(0, 3), "ALL") && isWhite(list[3])) {
        all = true;
        list = LTRIMWHITE(std::string_view(list).substr(3));
    }
    // ALL may close the list as well.
    if (list.size() > 4 && equalsNoCase(std::string_view(list).substr(list.size() - 3), "ALL") &&
        isWhite(list[list.size() - 4])) {
        all = true;
        list = RTRIMWHITE(std::string_view(list).substr(0, list.size() - 3));
    }

    std::vector<ReplacePair> pairs;
    bool expression = false;
    const bool complete = readAssignments(list, pairs, &expression);
    // A declared field belongs to the work area of its declaration.
    for (ReplacePair& p : pairs) {
        if (!p.alias.empty() || p.macro) continue;
        if (const FieldEntry* declared = declaredField(p.field, fields)) p.alias = declared->alias;
    }
    std::string server;
    bool several = false;
    for (const ReplacePair& p : pairs) {
        const std::string_view own = p.alias.empty() ? alias : std::string_view(p.alias);
        if (own.empty() || (!server.empty() && !equalsNoCase(own, server))) several = true;
        if (server.empty()) server = own;
    }
    bool aliased = expression;
    for (const ReplacePair& p : pairs) aliased = aliased || !p.alias.empty();
    // Fields of no named work area, and no inferred one: not this
    // converter's statement.
    if (alias.empty() && !aliased) return std::nullopt;

    std::string_view reason;
    if (expression) reason = notconverted::kAliasExpression;
    else if (!complete || pairs.empty()) reason = notconverted::kAssignments;
    else if (several) reason = notconverted::kSeveralAreas;
    else if (scopeLeftOut(text)) reason = notconverted::kScope;
    if (!reason.empty()) {
        reportNotConverted(statementTest(line), reason);
        return std::string(line);
    }

    bool macro = false;
    for (const ReplacePair& p : pairs) macro = macro || p.macro;
    std::string result;
    if (!all && forClause.empty() && whileClause.empty() && !macro) {
        // The values are evaluated where the statement stands: their
        // database calls go to the inferred alias, as any statement's.
        for (const ReplacePair& p : pairs) {
            if (!result.empty()) newLine(result, "");
            std::string value = withMessages(p.value);
            if (!alias.empty()) dmlServerCalls(value, alias);
            result.append(message(indent, server)).append(dmlFieldName(p.field)).append(" := ").append(value);
        }
        return result;
    }
    // The server's replace evaluates the values and conditions for the
    // records of its own work area: a database call in them goes to that
    // server when it is the current work area, else the statement stays.
    std::vector<std::string> values;
    for (const ReplacePair& p : pairs) values.push_back(withMessages(p.value));
    std::string conditions[] = {forClause, whileClause};
    bool calls = dmlHasServerCall(forClause) || dmlHasServerCall(whileClause);
    for (const std::string& value : values) calls = calls || dmlHasServerCall(value);
    if (calls && !equalsNoCase(alias, server)) {
        reportNotConverted(statementTest(line), notconverted::kCurrentArea);
        return std::string(line);
    }
    if (calls) {
        for (std::string& value : values) dmlServerCalls(value, server);
        for (std::string& condition : conditions) dmlServerCalls(condition, server);
    }
    result = message(indent, server) + "replace(;";
    newLine(result, indent);
    result += "{";
    for (std::size_t i = 0; i < values.size(); ++i) result.append(i ? ", " : "").append(values[i]);
    result += "}, ;";
    newLine(result, indent);
    result += "{";
    for (std::size_t i = 0; i < pairs.size(); ++i)
        result.append(i ? ", " : "").append(pairs[i].macro ? "" : "#").append(pairs[i].field);
    result += "}";
    for (const std::string& clause : conditions) {
        if (clause.empty()) {
            result += ", ";
        } else {
            result += ", ;";
            newLine(result, indent);
            result.append("{|| ").append(clause).append("}");
        }
    }
    if (all || macro) {
        result += ", ;";
        newLine(result, indent);
        result += all ? "DBSCOPEALL" : "1";
    }
    return result + ")";
}

std::string CONVLINEREPLACE(std::string_view line, std::string_view indent, std::string_view alias) {
    return *convLineReplaceAliased(line, indent, alias);
}

std::string CONVLINEDELETE(std::string_view line, std::string_view indent, std::string_view alias) {
    const std::string_view word = afterKeyword(line, indent, 0).substr(0, 4);
    const std::string method = equalsNoCase(word, "RECA") ? "recall" : "delete";
    std::string text(line);
    const std::string forClause = convLineCmdGetExpression(text, "FOR", kScopeClauses);
    const std::string whileClause = convLineCmdGetExpression(text, "WHILE", kScopeClauses);
    if (scopeLeftOut(text)) {
        reportNotConverted(statementTest(line), notconverted::kScope);
        return std::string(line);
    }
    if (forClause.empty() && whileClause.empty() && atFlagWord(upperCopy(text), "ALL") > 0)
        return message(indent, alias) + method + "All()";

    std::string args;
    if (!forClause.empty() || !whileClause.empty()) {
        if (forClause.empty()) args = ", ";
        else args.append(DELIM(forClause)).append(", {|| ").append(forClause).append("}");
        if (!whileClause.empty())
            args.append(", ").append(DELIM(whileClause)).append(", {|| ").append(whileClause).append("}, ");
    }
    return message(indent, alias) + method + "(" + args + ")";
}

std::string CONVLINELOCATE(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string forClause = convLineCmdGetExpression(text, "FOR", kScopeClauses);
    const std::string whileClause = convLineCmdGetExpression(text, "WHILE", kScopeClauses);
    if (scopeLeftOut(text)) {
        reportNotConverted(statementTest(line), notconverted::kScope);
        return std::string(line);
    }
    auto clause = [](const std::string& condition) {
        return condition.empty() ? std::string(", ") : DELIM(condition) + ", {|| " + condition + "}";
    };
    return message(indent, alias) + "locate(" + clause(forClause) + ", " + clause(whileClause) + ")";
}

std::string CONVLINESETRELATION(std::string_view line, std::string_view indent, std::string_view alias) {
    const std::size_t white = leadingWhiteLength(line);
    const std::size_t words = commandWordsLength(upperCopy(line.substr(white)), "SET RELATION");
    if (words == 0) return std::string(line);
    std::string text(line.substr(white + words));
    const bool additive = takeFlagWord(text, "ADDITIVE");

    std::string result;
    if (!additive) result = message(indent, alias) + "clearRelation()";
    std::string_view rest = text;
    const std::string upper = upperCopy(text);
    while (!trimmed(rest).empty()) {
        std::string matched;
        const std::string_view upperRest = std::string_view(upper).substr(upper.size() - rest.size());
        const int into = ATWITHSURROUNDINGWHITESPACE("INTO", upperRest, false, false, &matched);
        if (into == 0) break;
        std::string key = trimmed(rest.substr(0, std::size_t(into - 1)));
        if (key.size() > 2 && equalsNoCase(std::string_view(key).substr(0, 2), "TO") && isWhite(key[2]))
            key = trimmed(std::string_view(key).substr(3));
        rest.remove_prefix(std::size_t(into - 1) + matched.size());
        const std::string_view raw = GETNEXTPARAM(rest);
        const std::string child = trimmed(raw);
        if (key.empty() || child.empty()) break;
        if (!result.empty()) newLine(result, "");
        result.append(message(indent, alias)).append("setRelation(").append(child).append(", {|| ").append(key);
        result.append("}, ").append(DELIM(key)).append(")");
        rest.remove_prefix(std::min(rest.size(), raw.size() + 1));
    }
    return result.empty() ? std::string(line) : result;
}

std::string CONVLINESKIP(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string other = CONVLINECMDGETPARAM(text, "ALIAS", false, 0);
    if (!other.empty() && !isIdentifier(other)) {
        reportNotConverted(statementTest(line), notconverted::kAliasExpression);
        return std::string(line);
    }
    // The white space that stood before an ALIAS clause after it goes.
    std::string count = trimmed(afterKeyword(text, indent, 4));
    // SKIP n ALIAS x counts in x's work area.
    if (!other.empty()) dmlServerCalls(count, other);
    return std::string(indent).append(other.empty() ? alias : std::string_view(other)).append(":skip(") + count + ")";
}

std::string CONVLINEGO(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string_view target = afterKeyword(line, indent, 2);
    target.remove_prefix(leadingWhiteLength(target));
    for (int round = 0; round < 2; ++round) {
        if (findNoCase(target, "TOP") == 0) return message(indent, alias) + "goTop()";
        if (findNoCase(target, "BOTT") == 0) return message(indent, alias) + "goBottom()";
        // GOTO n and GO TO n: the TO is a word of the command.
        if (round == 0 && target.size() > 2 && findNoCase(target, "TO") == 0 && isWhite(target[2])) {
            target.remove_prefix(2);
            target.remove_prefix(leadingWhiteLength(target));
        } else {
            break;
        }
    }
    return message(indent, alias) + "goTo(" + std::string(target) + ")";
}

}  // namespace korvex
