// USE and DBUSEAREA to DBServer objects.
#include "translator/conv_dml_open.h"

#include "frame/services/output.h"
#include "translator/conv_dml_params.h"
#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/reports.h"
#include "translator/run_numbers.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

// Drops every quote character wherever it stands, not only an enclosing pair: "it's" comes out as
// its.
std::string withoutQuotes(std::string_view text) {
    std::string result;
    for (char c : text)
        if (c != '"' && c != '\'') result += c;
    return result;
}

}  // namespace

// A name that is no identifier is replaced by Unknown_ and a number drawn from the run's counter,
// so a second call for the same text need not give the same name. Call it once per opened table
// and keep the answer.
std::string ALIAS2INFEREDALIAS(std::string_view alias) {
    const std::string trimmed = LTRIMWHITE(RTRIMWHITE(alias));
    if (isIdentifier(trimmed)) return trimmed;
    return "Unknown_" + std::to_string(nextRunNumber(RunNumber::UnknownAlias));
}

// Fills the alias slot that CONVLINEUSEARRAY uses as the variable name, so it has to run first.
// The ALIAS text wins over the file. Names must arrive quoted: "CUST" gives CUST, while (cFile)
// counts as an expression, and the true answer tells the caller to report it.
bool CONVLINEALIASDEFAULT(TableParams& params) {
    const std::string& source =
        params[tableparam::kAlias].empty() ? params[tableparam::kFile] : params[tableparam::kAlias];
    const bool expression = !source.empty() && source[0] != '"' && source[0] != '\'';
    // The source may be the very slot written here, which is why the test for an expression is
    // made before this line.
    params[tableparam::kAlias] = ALIAS2INFEREDALIAS(expression ? std::string() : withoutQuotes(source));
    return expression;
}

std::string CONVLINEUSEARRAY(const TableParams& params, std::string_view current_alias, std::string_view indent) {
    // The constructor takes these by position. The new-area flag is not among them; it only steers
    // the report below.
    const std::string list[] = {params[tableparam::kFile], params[tableparam::kShared], params[tableparam::kReadOnly],
                                params[tableparam::kDriver]};
    const std::string& alias = params[tableparam::kAlias];
    std::string result(indent);
    result.append(alias).append(":=DBServer{").append(PARAMLIST2PARAMSTRING(list)).append("}");

    const std::string current = upperCopy(current_alias);
    // With CUST current, opening ORDERS without .T. for a new area is reported; opening cust again
    // is not.
    if (!equalsNoCase(rtrimWhiteView(params[tableparam::kNewArea]), ".T.") && current != "UNKNOWN0" &&
        current != upperCopy(alias)) {
        INFOREPORT("\tOpening of server \"" + alias +
                   "\" in an existing workarea might imply the closure of another table (\"" +
                   std::string(current_alias) + "\")");
    }
    return result;
}

void UPDATELOCALSTOBEADDED(std::string_view alias, std::size_t entity, LocalsToBeAdded& locals) {
    // The entities come in file order: the entry is the last one, if any.
    for (auto entry = locals.rbegin(); entry != locals.rend() && entry->entity >= entity; ++entry) {
        if (entry->entity != entity) continue;
        // Compared case-blind, so an alias is listed once per entity, in the spelling that came
        // first.
        for (const std::string& known : entry->aliases)
            if (equalsNoCase(known, alias)) return;
        entry->aliases.emplace_back(alias);
        return;
    }
    locals.push_back({entity, {std::string(alias)}});
}

std::string CONVLINEDBUSEAREA(std::string_view line, std::string& alias, std::vector<std::string>& opened) {
    std::string text(line);
    const std::string comment = COMMENTSTRIP(text);
    const std::size_t at = findNoCase(text, "DBUSEAREA");
    if (at == std::string::npos) return std::string(line);

    // The server line replaces the statement, so only a statement that is
    // the call alone is converted: code around the call would be lost.
    std::string_view args = std::string_view(text).substr(at + 9);
    args.remove_prefix(leadingWhiteLength(args));
    bool whole = leadingWhiteLength(text) == at && !args.empty() && args[0] == '(';
    if (whole) args.remove_prefix(1);
    args = rtrimWhiteView(args);

    TableParams params;
    // Counted from 1 and left just past the delimiter, which therefore sits at args[position - 2].
    // For .T.,"X") the first argument leaves 5 and args[3] is the comma; the second leaves 9, one
    // past the 8 characters, so nothing follows the call.
    std::size_t position = 1;
    bool closed = false;
    for (std::size_t slot = 0; whole && slot < params.size() && position <= args.size(); ++slot) {
        params[slot] = CONVLINEUSEARRAYGETPARAM(args, position, ',');
        if (position - 2 < args.size() && args[position - 2] == ')') {
            closed = true;
            break;
        }
    }
    // Refused before any alias is made up, so alias and opened keep their values.
    if (!whole || !closed || position - 1 < args.size()) {
        INFOREPORT("\t" + statementTest(text) + " is not converted: DBUSEAREA( stands inside a larger statement");
        return std::string(line);
    }

    if (CONVLINEALIASDEFAULT(params)) reportUnknownAlias(statementTest(text), params[tableparam::kAlias]);
    // Needs the previous alias for its report, so alias is overwritten only afterwards.
    std::string result = CONVLINEUSEARRAY(params, alias);
    alias = params[tableparam::kAlias];
    opened.push_back(alias);
    return result + comment;
}

std::string CONVLINEUSE(std::string_view line, std::string& alias, std::vector<std::string>& opened) {
    const std::string indent = GETLEADINGWHITESPACE(line);
    std::string text(line);
    const std::string comment = COMMENTSTRIP(text);
    // USE(cFile) names its file as USE (cFile) does.
    if (text.size() > indent.size() + 3 && equalsNoCase(std::string_view(text).substr(indent.size(), 4), "USE("))
        text.insert(indent.size() + 3, " ");

    TableParams params;
    // Reading a clause also takes it out of text, so the later searches see only what remains.
    params[tableparam::kFile] = CONVLINECMDGETPARAM(text, "USE", true);
    params[tableparam::kAlias] = CONVLINECMDGETPARAM(text, "ALIAS");
    params[tableparam::kDriver] = CONVLINECMDGETPARAM(text, "VIA");
    params[tableparam::kNewArea] = takeFlagWord(text, "NEW") ? ".T." : ".F.";
    if (takeFlagWord(text, "READONLY")) params[tableparam::kReadOnly] = ".T.";
    if (takeFlagWord(text, "SHARED")) params[tableparam::kShared] = ".T.";
    // With neither word the slot stays empty; with both, this later test wins.
    if (takeFlagWord(text, "EXCLUSIVE")) params[tableparam::kShared] = ".F.";

    std::string indexList;
    std::string matched;
    // The list runs to the end of text, so the other clauses and flags must be gone by now, or a
    // trailing NEW would be read as an index. The position counts from 1: a 7-character match at 5
    // starts the list at offset 11.
    if (const int at = ATWITHSURROUNDINGWHITESPACE("INDEX", upperCopy(text), false, false, &matched); at > 0)
        indexList = text.substr(std::size_t(at - 1) + matched.size());

    if (CONVLINEALIASDEFAULT(params)) reportUnknownAlias(statementTest(line), params[tableparam::kAlias]);
    std::string result = CONVLINEUSEARRAY(params, alias, indent);
    alias = params[tableparam::kAlias];
    opened.push_back(alias);
    // The message goes to the newly opened server, hence after alias is updated.
    if (!indexList.empty())
        result.append("\r\n")
            .append(indent)
            .append(alias)
            .append(":setIndex(")
            .append(INDEXSTRING2INDEXPARAMS(indexList))
            .append(")");
    return result + comment;
}

}  // namespace korvex
