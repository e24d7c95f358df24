// The database commands on the inferred alias.
#include "translator/conv_dml_commands.h"

#include "frame/services/delim.h"
#include "translator/conv_dml_params.h"
#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

#include <vector>

namespace korvex {
namespace {

// The words that end a FOR or WHILE condition: the other clauses of the
// commands that take one.
constexpr std::string_view kScopeClauses[] = {"FOR", "WHILE", "NEXT", "RECORD", "REST", "ALL"};
// INDEX ON has its own list because other clauses can follow its conditions: the target, the tag
// and the flag words.
constexpr std::string_view kIndexClauses[] = {"TO",    "TAG",    "FOR",       "WHILE",      "EVERY",
                                              "EVAL",  "UNIQUE", "ASCENDING", "DESCENDING", "ADDITIVE"};

std::string trimmed(std::string_view text) { return LTRIMWHITE(RTRIMWHITE(text)); }

// A statement of several physical lines: CR LF and the indentation
// between them.
void newLine(std::string& result, std::string_view indent) { result.append("\r\n").append(indent); }

// The start of a message line: I + A + ":".
std::string message(std::string_view indent, std::string_view alias) {
    return std::string(indent).append(alias).append(":");
}

// Removes a flag word (UNIQUE, ADDITIVE ...) from the line; true when it
// was there.
bool takeFlag(std::string& line, std::string_view word) {
    // The position found in the upper-case copy is used on the line itself, so both must match
    // character for character. A position of 0 means the word is absent, and the line stays
    // untouched.
    std::size_t after = 0;
    const int at = ATFLAGWORD(UPPERCOPY(line), word, &after);
    if (at == 0) return false;
    line.erase(std::size_t(at), word.size() + after);
    return true;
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

// Positions count from 1 here, and 0 reports that no token is left; a start of 0 is read as 1.
std::string GETNEXTTOKEN(std::string_view text, std::size_t start, std::size_t& position) {
    std::size_t i = start == 0 ? 0 : start - 1;
    while (i < text.size() && !ISIDENTCHAR(text[i])) ++i;
    if (i >= text.size()) {
        position = 0;
        return {};
    }
    std::size_t end = i;
    while (end < text.size() && ISIDENTCHAR(text[end])) ++end;
    // A "&" directly before the name belongs to the token: " &cName" gives "&cName" at position 2.
    // CONVLINEREPLACE recognises macro fields by this first character.
    const std::size_t begin = (i > 0 && text[i - 1] == '&') ? i - 1 : i;
    position = begin + 1;
    return std::string(text.substr(begin, end - begin));
}

// The position is an index from 0, and the character there is the first one tested; 0 comes back
// when only white space is left.
char GETNEXTNONWHITECHR(std::string_view text, std::size_t position) {
    for (std::size_t i = position; i < text.size(); ++i)
        if (!ISWHITE(text[i])) return text[i];
    return 0;
}

// SET INDEX TO a, b becomes three messages on lines of their own: clearIndex(), then one
// setIndex() per file in the order written. Without files only clearIndex() remains.
std::string CONVLINESETINDEX(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string list;
    std::string matched;
    if (const int at = ATWITHSURROUNDINGWHITESPACE("TO", UPPERCOPY(line), false, false, &matched); at > 0)
        list = std::string(line.substr(std::size_t(at - 1) + matched.size()));
    // ADDITIVE has to leave the list before the split, or it would become part of a file
    // parameter.
    bool additive = false;
    for (std::string_view form : {std::string_view(" ADDITIVE"), std::string_view("\tADDITIVE")}) {
        if (const std::size_t at = FINDNOCASE(list, form); at != std::string::npos) {
            list.erase(at, form.size());
            additive = true;
            break;
        }
    }
    std::string result;
    if (!additive) result = message(indent, alias) + "clearIndex()";
    if (!trimmed(list).empty()) {
        for (const std::string& file : topLevelParams(list)) {
            if (!result.empty()) newLine(result, "");
            result.append(message(indent, alias)).append("setIndex(").append(FILELITERAL2FILEPARAM(file)).append(")");
        }
    }
    // ADDITIVE without a file leaves nothing to send, so the statement stays as it is.
    return result.empty() ? std::string(line) : result;
}

// The clauses and flag words are taken out of the text one after the other, so that only the key
// expression is left behind INDEX ON. The key must therefore be read last.
std::string CONVLINEINDEXON(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string to = CONVLINECMDGETPARAM(text, "TO");
    const std::string tag = CONVLINECMDGETPARAM(text, "TAG");
    CONVLINECMDGETEXPRESSION(text, "FOR", kIndexClauses);
    CONVLINECMDGETEXPRESSION(text, "WHILE", kIndexClauses);
    CONVLINECMDGETPARAM(text, "EVERY", false, 0);
    CONVLINECMDGETPARAM(text, "EVAL", false, 0);
    // ASCENDING and DESCENDING are words of their own: they take no value.
    takeFlag(text, "ASCENDING");
    takeFlag(text, "DESCENDING");
    const bool unique = takeFlag(text, "UNIQUE");

    const std::size_t on = FINDNOCASE(text, "INDEX ON");
    // The 8 is the length of "INDEX ON".
    const std::string key = on == std::string::npos ? std::string() : trimmed(std::string_view(text).substr(on + 8));
    std::string result = message(indent, alias);
    // A tag selects createOrder(), with the tag as second argument. Both forms then take the key
    // twice: as delimited text and as a code block that evaluates it.
    if (tag.empty()) result.append("createIndex(").append(to);
    else result.append("createOrder(").append(to).append(", ").append(tag);
    result.append(", ").append(DELIM(key)).append(", {|| ").append(key).append("}");
    if (unique) result.append(", .T.");
    return result + ")";
}

// Reads the list into pairs first and writes only afterwards, so a list it cannot read to its end
// returns the original line. FOR and WHILE are taken out beforehand because they would otherwise
// end up in the last value.
std::string CONVLINEREPLACE(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string forClause = CONVLINECMDGETEXPRESSION(text, "FOR", kScopeClauses);
    const std::string whileClause = CONVLINECMDGETEXPRESSION(text, "WHILE", kScopeClauses);

    // The limit keeps substr within the text, which may have become shorter when the clauses were
    // taken out.
    const std::string_view body = std::string_view(text).substr(std::min(indent.size(), text.size()));
    const int white = ATWHITE(body);
    if (white == 0) return std::string(line);
    std::string list = LTRIMWHITE(RTRIMWHITE(body.substr(std::size_t(white))));
    bool all = false;
    // White space must follow ALL, so a field such as ALLOWED is not mistaken for the scope.
    if (list.size() > 3 && EQUALSNOCASE(std::string_view(list).substr(0, 3), "ALL") && ISWHITE(list[3])) {
        all = true;
        list = LTRIMWHITE(std::string_view(list).substr(3));
    }

    struct Pair {
        std::string field, value;
        bool macro;
    };
    std::vector<Pair> pairs;
    std::string_view rest = list;
    bool complete = false;
    while (true) {
        std::size_t at = 0;
        const std::string field = GETNEXTTOKEN(rest, 1, at);
        // Only white space may stand before the field name.
        if (field.empty() || !RTRIMWHITEVIEW(rest.substr(0, at - 1)).empty()) break;
        std::string_view after = rest.substr(at - 1 + field.size());
        std::string matched;
        const std::string upper = UPPERCOPY(after);
        const int with = ATWITHSURROUNDINGWHITESPACE("WITH", upper, false, false, &matched);
        // WITH must come directly after the name. In ORD->QTY WITH 2 the token is ORD and "->QTY"
        // stands before WITH, so the statement is left alone.
        if (with == 0 || !RTRIMWHITEVIEW(after.substr(0, std::size_t(with - 1))).empty()) break;
        after.remove_prefix(std::size_t(with - 1) + matched.size());
        const std::string_view raw = GETNEXTPARAM(after);
        std::string value = trimmed(raw);
        if (value.empty()) break;
        pairs.push_back({field, std::move(value), field[0] == '&'});
        // Only a value that reaches the end of the text completes the list. A trailing comma leads
        // to another round, finds no field and leaves complete false.
        if (raw.size() >= after.size()) {
            complete = true;
            break;
        }
        rest = after.substr(raw.size() + 1);
    }
    // A list read only in part would lose its other assignments.
    if (pairs.empty() || !complete) return std::string(line);

    bool macro = false;
    for (const Pair& p : pairs) macro = macro || p.macro;
    std::string result;
    // Plain assignments serve only when no scope or condition is given and every field name is
    // known here. One macro field sends the whole list to the replace() form.
    if (!all && forClause.empty() && whileClause.empty() && !macro) {
        for (const Pair& p : pairs) {
            if (!result.empty()) newLine(result, "");
            result.append(message(indent, alias)).append(DMLFIELDNAME(p.field)).append(" := ").append(p.value);
        }
        return result;
    }
    // The message runs over several lines, each continued by ";". REPLACE ALL QTY WITH 0 gives
    // replace(; then {0}, ; then {#QTY}, , , ; then DBSCOPEALL). The values come before the
    // fields, in the same order.
    result = message(indent, alias) + "replace(;";
    newLine(result, indent);
    result += "{";
    for (std::size_t i = 0; i < pairs.size(); ++i) result.append(i ? ", " : "").append(pairs[i].value);
    result += "}, ;";
    newLine(result, indent);
    result += "{";
    // A known field is written as a symbol with "#"; a macro keeps its "&" form.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        result.append(i ? ", " : "").append(pairs[i].macro ? "" : "#").append(pairs[i].field);
    result += "}";
    // A missing condition still writes its comma, so that the arguments after it keep their
    // places.
    for (const std::string* clause : {&forClause, &whileClause}) {
        if (clause->empty()) {
            result += ", ";
        } else {
            result += ", ;";
            newLine(result, indent);
            result.append("{|| ").append(*clause).append("}");
        }
    }
    // ALL wins over a macro when both are present. With neither, the scope argument is left out.
    if (all || macro) {
        result += ", ;";
        newLine(result, indent);
        result += all ? "DBSCOPEALL" : "1";
    }
    return result + ")";
}

// Serves both DELETE and RECALL. Four letters decide, so RECA and RECALL both give recall, and any
// other word gives delete.
std::string CONVLINEDELETE(std::string_view line, std::string_view indent, std::string_view alias) {
    const std::string_view word = afterKeyword(line, indent, 0).substr(0, 4);
    const std::string method = EQUALSNOCASE(word, "RECA") ? "recall" : "delete";
    std::string text(line);
    const std::string forClause = CONVLINECMDGETEXPRESSION(text, "FOR", kScopeClauses);
    const std::string whileClause = CONVLINECMDGETEXPRESSION(text, "WHILE", kScopeClauses);
    // ALL counts only when there is no condition; with one, the conditional form below is used.
    if (forClause.empty() && whileClause.empty() && ATFLAGWORD(UPPERCOPY(text), "ALL") > 0)
        return message(indent, alias) + method + "All()";

    std::string args;
    if (!forClause.empty() || !whileClause.empty()) {
        // Each condition fills two places, its text and its code block. With WHILE alone this
        // comma and the one before the WHILE text leave the two FOR places empty.
        if (forClause.empty()) args = ", ";
        else args.append(DELIM(forClause)).append(", {|| ").append(forClause).append("}");
        if (!whileClause.empty())
            args.append(", ").append(DELIM(whileClause)).append(", {|| ").append(whileClause).append("}, ");
    }
    return message(indent, alias) + method + "(" + args + ")";
}

std::string CONVLINELOCATE(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string forClause = CONVLINECMDGETEXPRESSION(text, "FOR", kScopeClauses);
    const std::string whileClause = CONVLINECMDGETEXPRESSION(text, "WHILE", kScopeClauses);
    // Each clause fills two argument places even when it is empty, so a LOCATE without conditions
    // gives locate(, , , ).
    auto clause = [](const std::string& condition) {
        return condition.empty() ? std::string(", ") : DELIM(condition) + ", {|| " + condition + "}";
    };
    return message(indent, alias) + "locate(" + clause(forClause) + ", " + clause(whileClause) + ")";
}

std::string CONVLINESETRELATION(std::string_view line, std::string_view indent, std::string_view alias) {
    const std::size_t rela = FINDNOCASE(line, "SET RELA");
    if (rela == std::string_view::npos) return std::string(line);
    // Skips the rest of the word, so SET RELA and SET RELATION both continue at the text behind
    // it.
    std::size_t from = rela + 8;
    while (from < line.size() && ISIDENTCHAR(line[from])) ++from;
    std::string text(line.substr(from));
    const bool additive = takeFlag(text, "ADDITIVE");

    std::string result;
    // SET RELATION TO alone has no INTO, so the loop stops at once and this message is the whole
    // result.
    if (!additive) result = message(indent, alias) + "clearRelation()";
    std::string_view rest = text;
    // Each round takes one key INTO child pair. TO CUSTNO INTO ORD, ITEM INTO PARTS gives
    // setRelation() for ORD with the key CUSTNO, then for PARTS with ITEM.
    while (!trimmed(rest).empty()) {
        std::string matched;
        const int into = ATWITHSURROUNDINGWHITESPACE("INTO", UPPERCOPY(rest), false, false, &matched);
        if (into == 0) break;
        std::string key = trimmed(rest.substr(0, std::size_t(into - 1)));
        // White space must follow the TO, so a key such as TOTAL stays whole.
        if (key.size() > 2 && EQUALSNOCASE(std::string_view(key).substr(0, 2), "TO") && ISWHITE(key[2]))
            key = trimmed(std::string_view(key).substr(3));
        rest.remove_prefix(std::size_t(into - 1) + matched.size());
        const std::string_view raw = GETNEXTPARAM(rest);
        const std::string child = trimmed(raw);
        if (key.empty() || child.empty()) break;
        if (!result.empty()) newLine(result, "");
        result.append(message(indent, alias)).append("setRelation(").append(child).append(", {|| ").append(key);
        result.append("}, ").append(DELIM(key)).append(")");
        // The last child has no comma behind it; removing more than is left would be undefined.
        rest.remove_prefix(std::min(rest.size(), raw.size() + 1));
    }
    return result.empty() ? std::string(line) : result;
}

// ALIAS is taken out first, so that what follows SKIP is the count alone. The alias named there
// replaces the inferred one: SKIP 2 ALIAS ORD addresses ORD. A bare SKIP gives skip().
std::string CONVLINESKIP(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string text(line);
    const std::string other = CONVLINECMDGETPARAM(text, "ALIAS", false, 0);
    const std::string count = LTRIMWHITE(afterKeyword(text, indent, 4));
    return std::string(indent).append(other.empty() ? alias : std::string_view(other)).append(":skip(") + count + ")";
}

std::string CONVLINEGO(std::string_view line, std::string_view indent, std::string_view alias) {
    std::string_view target = afterKeyword(line, indent, 2);
    target.remove_prefix(LEADINGWHITELENGTH(target));
    // The second round exists for a target behind TO. GOTO 5 leaves "TO 5" after GO; the first
    // round drops the TO, the second finds neither TOP nor BOTT, and goTo(5) results. GOTO TOP
    // ends in goTop() the same way.
    for (int round = 0; round < 2; ++round) {
        // TOP is tested before TO is stripped, since it begins with the same two letters.
        if (FINDNOCASE(target, "TOP") == 0) return message(indent, alias) + "goTop()";
        if (FINDNOCASE(target, "BOTT") == 0) return message(indent, alias) + "goBottom()";
        // GOTO n and GO TO n: the TO is a word of the command.
        if (round == 0 && target.size() > 2 && FINDNOCASE(target, "TO") == 0 && ISWHITE(target[2])) {
            target.remove_prefix(2);
            target.remove_prefix(LEADINGWHITELENGTH(target));
        } else {
            break;
        }
    }
    return message(indent, alias) + "goTo(" + std::string(target) + ")";
}

}  // namespace korvex
