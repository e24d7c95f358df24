// Qualification of declared field names.
#include "translator/conv_dml_fields.h"

#include "translator/conv_dml_commands.h"
#include "translator/dml_text.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

// Their keywords, abbreviated down to four letters as Clipper allows.
constexpr std::string_view kNamingStatements[] = {"REPLACE", "LOCAL",      "STATIC", "PRIVATE",
                                                  "PUBLIC",  "PARAMETERS", "MEMVAR", "DECLARE"};

// The last character before `at` that is not white space (0 when none),
// and where it is.
char previousNonWhite(std::string_view text, std::size_t at, std::size_t* where = nullptr) {
    while (at > 0 && isWhite(text[at - 1])) --at;
    if (where) *where = at == 0 ? 0 : at - 1;
    return at == 0 ? 0 : text[at - 1];
}

// Qualifies the names in code[0, end), in one pass (the qualified text
// is built as the scan goes); answers whether anything changed.
bool qualify(std::string& code, std::size_t end, std::string_view alias, const FieldList& fields) {
    std::string out;
    std::size_t copied = 0;
    char previous = 0;  // the last character of code before i that is not white space
    std::size_t i = 0;
    while (i < end) {
        const char c = code[i];
        // A name inside a literal is text: "Name" and [Name] stay.
        if (const std::size_t literal = literalEnd(std::string_view(code).substr(0, end), i, previous); literal != i) {
            previous = code[literal - 1];
            i = literal;
            continue;
        }
        if (!isIdentChar(c)) {
            if (!isWhite(c)) previous = c;
            ++i;
            continue;
        }
        std::size_t tokenEnd = i;
        while (tokenEnd < end && isIdentChar(code[tokenEnd])) ++tokenEnd;
        const std::string_view token = std::string_view(code).substr(i, tokenEnd - i);
        const FieldEntry* entry = declaredField(token, fields);
        std::size_t start = i;
        bool qualifies = entry != nullptr && GETNEXTNONWHITECHR(std::string_view(code).substr(0, end), tokenEnd) != '(';
        if (qualifies) {
            std::size_t before = 0;
            const char prev = previousNonWhite(code, i, &before);
            if (prev == ':' || (i > 0 && code[i - 1] == '#')) {
                qualifies = false;
            } else if (prev == '>' && before > 0 && code[before - 1] == '-') {
                // FIELD->NAME names the field: FIELD-> goes. Any other
                // alias (M->, MEMVAR->) says what the name is: it stays.
                const std::string_view head = rtrimWhiteView(std::string_view(code).substr(0, before - 1));
                const std::string_view owner = GETLASTTOKEN(head);
                if (equalsNoCase(owner, "FIELD")) start = head.size() - owner.size();
                else qualifies = false;
            }
        }
        previous = code[tokenEnd - 1];
        if (!qualifies) {
            i = tokenEnd;
            continue;
        }
        out.append(code, copied, start - copied);
        out.append(entry->alias.empty() ? alias : std::string_view(entry->alias)).append(":");
        if (token.size() > 10) out.append(upperCopy(dmlFieldName(token)));
        else out.append(token);
        copied = i = tokenEnd;
    }
    if (copied == 0) return false;
    code = out.append(code, copied);
    return true;
}

}  // namespace

void CONVLINEFIELDINFERED(std::string& line, std::string_view alias, const FieldList& fields) {
    if (fields.empty()) return;
    // Statements whose names are names, not field references: a REPLACE
    // still written as a command (it could not be read; qualified names
    // would no longer compile) and the declarations.
    const std::string_view body = std::string_view(line).substr(leadingWhiteLength(line));
    const std::string_view word = body.substr(0, std::min(body.size(), body.find_first_of(" \t")));
    for (std::string_view keyword : kNamingStatements)
        if (word.size() >= 4 && word.size() <= keyword.size() && equalsNoCase(word, keyword.substr(0, word.size())))
            return;
    // An index key names the fields of its own server.
    if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
        std::size_t start = colon + 1;
        while (start < line.size() && !isIdentChar(line[start])) ++start;
        std::size_t end = start;
        while (end < line.size() && isIdentChar(line[end])) ++end;
        const std::string_view next = std::string_view(line).substr(start, end - start);
        if (equalsNoCase(next, "CREATEINDEX") || equalsNoCase(next, "CREATEORDER")) return;
    }
    std::size_t end = line.size();
    if (line.find("//") != std::string::npos || line.find("&&") != std::string::npos) {
        // The code is the text before the comment, as written.
        std::string code = line;
        COMMENTSTRIP(code);
        end = code.size();
    }
    qualify(line, end, alias, fields);
}

}  // namespace korvex
