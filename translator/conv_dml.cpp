// Aliased references and the DBServer name tables.
#include "translator/conv_dml.h"

#include "translator/dml_text.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

// Functions whose server form is an access: the arguments are dropped.
constexpr DmlNamePair kIvars[] = {
    {"dbindexExt", "indexExt"}, {"dbdeleted", "deleted"}, {"bof", "bof"},
    {"deleted", "deleted"},     {"eof", "eof"},           {"found", "found"},
    {"recno", "recno"},         {"alias", "alias"},       {"dbdriver", "driver"},
    {"dbstruct", "dbstruct"},   {"fcount", "fcount"},     {"recSize", "recSize"},
    {"header", "header"},       {"lastRec", "lastRec"},   {"recCount", "recCount"},
    {"used", "used"},
};

// Functions whose server form is a method: the arguments stay as written.
constexpr DmlNamePair kMethods[] = {
    {"dbCloseArea", "close"},
    {"fieldName", "fieldName"},
    {"fieldType", "fieldType"},
    {"fieldLen", "fieldLen"},
    {"fieldDec", "fieldDec"},
    {"fieldPos", "fieldPos"},
    {"field", "fieldName"},
    {"dbgoTo", "goTo"},
    {"dbgoTop", "goTop"},
    {"dbgoBottom", "goBottom"},
    {"dbskip", "skip"},
    {"dbseek", "seek"},
    {"dblocate", "locate"},
    {"__dbcontinue", "continue"},
    {"dbsetFilter", "setFilter"},
    {"dbclearFilter", "clearFilter"},
    {"fieldGet", "fieldGet"},
    {"fieldPut", "fieldPut"},
    {"fieldBlock", "fieldBlock"},
    {"fieldWBlock", "fieldWBlock"},
    {"dbappend", "append"},
    {"dbdelete", "delete"},
    {"dbrecall", "recall"},
    {"dbpack", "pack"},
    {"dbcommit", "commit"},
    {"__dbzap", "zap"},
    {"rLock", "rLock"},
    {"fLock", "fLock"},
    {"dbunlock", "unlock"},
    {"dblockList", "lockList"},
    {"dbsetIndex", "setIndex"},
    {"dbclearIndex", "clearIndex"},
    {"dbcreateIndex", "createIndex"},
    {"ordCreate", "createOrder"},
    {"dbreindex", "reindex"},
    {"indexKey", "indexKey"},
    {"indexOrd", "indexOrd"},
    {"dbsetOrder", "setOrder"},
    {"dbclearRelation", "clearRelation"},
    {"dbsetRelation", "setRelation"},
    {"dbeval", "eval"},
};

// The references to these aliases name memory variables and declared
// fields, not work areas.
bool keptAlias(std::string_view token) {
    return equalsNoCase(token, "M") || equalsNoCase(token, "MEMVAR") || equalsNoCase(token, "FIELD");
}

}  // namespace

std::span<const DmlNamePair> DMLIVARS() { return kIvars; }
std::span<const DmlNamePair> DMLMETHODS() { return kMethods; }

const DmlNamePair* dmlFunction(std::string_view name, bool* is_access) {
    for (const DmlNamePair& row : kIvars) {
        if (equalsNoCase(row.function, name)) {
            if (is_access) *is_access = true;
            return &row;
        }
    }
    for (const DmlNamePair& row : kMethods) {
        if (equalsNoCase(row.function, name)) {
            if (is_access) *is_access = false;
            return &row;
        }
    }
    return nullptr;
}

std::optional<std::string> SERVICETYPE(std::string_view call) {
    const std::string_view name = call.substr(0, call.find('('));
    bool access = false;
    const DmlNamePair* row = dmlFunction(name, &access);
    if (!row) return std::nullopt;
    std::string form(row->server);
    if (!access) form.append(call.substr(name.size()));
    return form;
}

namespace {

// The reference after one "->" converted: its head (":" and the field or
// the server form), and in `consumed` how many characters of `rhs` that
// head stands for. Nothing when the reference cannot be converted.
std::optional<std::string> convertHead(std::string_view rhs, std::size_t& consumed) {
    const std::size_t white = leadingWhiteLength(rhs);
    std::string_view w = rhs.substr(white);
    if (w.empty()) return std::nullopt;
    if (w[0] != '(') {
        // Field form: the name is cut to what the server calls it.
        std::size_t end = 0;
        while (end < w.size() && isIdentChar(w[end])) ++end;
        consumed = white + end;
        std::string head(":");
        return head.append(rhs.substr(0, white)).append(dmlFieldName(w.substr(0, end)));
    }

    // Function form: alias->(call(args)).
    std::size_t offset = white + 1;
    w.remove_prefix(1);
    const std::size_t inner = leadingWhiteLength(w);
    offset += inner;
    w.remove_prefix(inner);
    const std::size_t open = w.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = std::string_view::npos;
    int depth = 0;
    for (std::size_t i = open; i < w.size(); ++i) {
        if (w[i] == '(') ++depth;
        else if (w[i] == ')' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view call = w.substr(0, close + 1);
    // Only a reference that is the one call alone is converted: anything
    // else before the parenthesis that closes the reference would be lost.
    std::size_t end = close + 1;
    end += leadingWhiteLength(w.substr(end));
    if (end >= w.size() || w[end] != ')') return std::nullopt;
    const std::optional<std::string> server = SERVICETYPE(call);
    if (!server) return std::nullopt;
    consumed = offset + end + 1;
    return ":" + *server;
}

}  // namespace

std::string CONVLINEDMLRHS(std::string_view rhs) {
    std::size_t consumed = 0;
    const std::optional<std::string> head = convertHead(rhs, consumed);
    if (!head) return std::string("->").append(rhs);
    return *head + std::string(rhs.substr(consumed));
}

namespace {

// The alias expression that ends just before `at`: (cAlias) or &cAlias;
// "" when the alias there is a name.
std::string_view aliasExpression(std::string_view text, std::size_t at) {
    const std::string_view before = rtrimWhiteView(text.substr(0, at));
    if (!before.empty() && before.back() == ')') {
        int depth = 0;
        for (std::size_t i = before.size(); i-- > 0;) {
            if (before[i] == ')') ++depth;
            else if (before[i] == '(' && --depth == 0) return before.substr(i);
        }
        return before;
    }
    const std::string_view name = GETLASTTOKEN(before);
    if (!name.empty() && before.size() > name.size() && before[before.size() - name.size() - 1] == '&')
        return before.substr(before.size() - name.size() - 1);
    return {};
}

}  // namespace

namespace {

// The references of the text converted, appended to `out` in one pass
// (a long statement full of them costs its length). `line` is the
// statement the report names.
void convertReferences(std::string_view text, std::string_view line, std::string& out) {
    // A "->" inside a literal is the program's text ("Use CUST->NAME").
    const Literals literals(text);
    std::size_t copied = 0;
    for (std::size_t at = literals.FIND(text, "->"); at != std::string_view::npos;) {
        std::size_t next = at + 1;
        // (cAlias)->NAME and &cAlias->NAME name no server: they stay, as
        // Visual Objects reads them, and are reported.
        if (const std::string_view expression = aliasExpression(text, at); !expression.empty()) {
            reportAliasLeft(statementTest(line), expression);
        } else if (!keptAlias(GETLASTTOKEN(text.substr(0, at)))) {
            std::size_t consumed = 0;
            if (const std::optional<std::string> head = convertHead(text.substr(at + 2), consumed)) {
                out.append(text.substr(copied, at - copied));
                // A server form's argument list may hold references too.
                if (head->find("->") == std::string::npos) out.append(*head);
                else convertReferences(*head, line, out);
                copied = at + 2 + consumed;
                next = copied;
            }
        }
        at = literals.FIND(text, "->", next);
    }
    out.append(text.substr(copied));
}

}  // namespace

std::string CONVLINEDML(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    convertReferences(line, line, out);
    return out;
}

}  // namespace korvex
