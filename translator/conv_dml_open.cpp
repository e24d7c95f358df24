// USE and DBUSEAREA to DBServer objects.
#include "translator/conv_dml_open.h"

#include "frame/services/output.h"
#include "translator/conv_dml_params.h"
#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

// The program-wide number of the next "Unknown_" alias. It is never
// reset: the numbering runs on across files and runs.
int unknownAliasCounter = 1;

std::string withoutQuotes(std::string_view text) {
    std::string result;
    for (char c : text)
        if (c != '"' && c != '\'') result += c;
    return result;
}

}  // namespace

std::string ALIAS2INFEREDALIAS(std::string_view alias) {
    const std::string trimmed = LTRIMWHITE(RTRIMWHITE(alias));
    if (ISIDENTIFIER(trimmed)) return trimmed;
    return "Unknown_" + std::to_string(unknownAliasCounter++);
}

bool CONVLINEALIASDEFAULT(TABLEPARAMS& params) {
    const std::string& source = params[tableparam::ALIAS].empty() ? params[tableparam::FILE] : params[tableparam::ALIAS];
    const bool expression = !source.empty() && source[0] != '"' && source[0] != '\'';
    params[tableparam::ALIAS] = ALIAS2INFEREDALIAS(expression ? std::string() : withoutQuotes(source));
    return expression;
}

std::string CONVLINEUSEARRAY(const TABLEPARAMS& params, std::string_view current_alias, std::string_view indent) {
    const std::string list[] = {params[tableparam::FILE], params[tableparam::SHARED], params[tableparam::READONLY],
                                params[tableparam::DRIVER]};
    const std::string& alias = params[tableparam::ALIAS];
    std::string result(indent);
    result.append(alias).append(":=DBServer{").append(PARAMLIST2PARAMSTRING(list)).append("}");

    const std::string current = UPPERCOPY(current_alias);
    if (!EQUALSNOCASE(RTRIMWHITEVIEW(params[tableparam::NEWAREA]), ".T.") && current != "UNKNOWN0" && current != UPPERCOPY(alias)) {
        INFOREPORT("\tOpening of server \"" + alias +
                   "\" in an existing workarea might imply the closure of another table (\"" +
                   std::string(current_alias) + "\")");
    }
    return result;
}

void UPDATELOCALSTOBEADDED(std::string_view alias, std::size_t entity, LOCALSTOBEADDED& locals) {
    // The entities come in file order: the entry is the last one, if any.
    for (auto entry = locals.rbegin(); entry != locals.rend() && entry->ENTITY >= entity; ++entry) {
        if (entry->ENTITY != entity) continue;
        for (const std::string& known : entry->ALIASES)
            if (EQUALSNOCASE(known, alias)) return;
        entry->ALIASES.emplace_back(alias);
        return;
    }
    locals.push_back({entity, {std::string(alias)}});
}

std::string CONVLINEDBUSEAREA(std::string_view line, std::string& alias, std::vector<std::string>& opened) {
    std::string text(line);
    const std::string comment = COMMENTSTRIP(text);
    const std::size_t at = FINDNOCASE(text, "DBUSEAREA");
    if (at == std::string::npos) return std::string(line);

    // The server line replaces the statement, so only a statement that is
    // the call alone is converted: code around the call would be lost.
    std::string_view args = std::string_view(text).substr(at + 9);
    args.remove_prefix(LEADINGWHITELENGTH(args));
    bool whole = LEADINGWHITELENGTH(text) == at && !args.empty() && args[0] == '(';
    if (whole) args.remove_prefix(1);
    args = RTRIMWHITEVIEW(args);

    TABLEPARAMS params;
    std::size_t position = 1;
    bool closed = false;
    for (std::size_t slot = 0; whole && slot < params.size() && position <= args.size(); ++slot) {
        params[slot] = CONVLINEUSEARRAYGETPARAM(args, position, ',');
        if (position - 2 < args.size() && args[position - 2] == ')') {
            closed = true;
            break;
        }
    }
    if (!whole || !closed || position - 1 < args.size()) {
        INFOREPORT("\t" + STATEMENTTEST(text) + " is not converted: DBUSEAREA( stands inside a larger statement");
        return std::string(line);
    }

    if (CONVLINEALIASDEFAULT(params)) REPORTUNKNOWNALIAS(STATEMENTTEST(text), params[tableparam::ALIAS]);
    std::string result = CONVLINEUSEARRAY(params, alias);
    alias = params[tableparam::ALIAS];
    opened.push_back(alias);
    return result + comment;
}

std::string CONVLINEUSE(std::string_view line, std::string& alias, std::vector<std::string>& opened) {
    const std::string indent = GETLEADINGWHITESPACE(line);
    std::string text(line);
    const std::string comment = COMMENTSTRIP(text);
    // USE(cFile) names its file as USE (cFile) does.
    if (text.size() > indent.size() + 3 && EQUALSNOCASE(std::string_view(text).substr(indent.size(), 4), "USE("))
        text.insert(indent.size() + 3, " ");

    TABLEPARAMS params;
    params[tableparam::FILE] = CONVLINECMDGETPARAM(text, "USE", true);
    params[tableparam::ALIAS] = CONVLINECMDGETPARAM(text, "ALIAS");
    params[tableparam::DRIVER] = CONVLINECMDGETPARAM(text, "VIA");
    params[tableparam::NEWAREA] = TAKEFLAGWORD(text, "NEW") ? ".T." : ".F.";
    if (TAKEFLAGWORD(text, "READONLY")) params[tableparam::READONLY] = ".T.";
    if (TAKEFLAGWORD(text, "SHARED")) params[tableparam::SHARED] = ".T.";
    if (TAKEFLAGWORD(text, "EXCLUSIVE")) params[tableparam::SHARED] = ".F.";

    std::string indexList;
    std::string matched;
    if (const int at = ATWITHSURROUNDINGWHITESPACE("INDEX", UPPERCOPY(text), false, false, &matched); at > 0)
        indexList = text.substr(std::size_t(at - 1) + matched.size());

    if (CONVLINEALIASDEFAULT(params)) REPORTUNKNOWNALIAS(STATEMENTTEST(line), params[tableparam::ALIAS]);
    std::string result = CONVLINEUSEARRAY(params, alias, indent);
    alias = params[tableparam::ALIAS];
    opened.push_back(alias);
    if (!indexList.empty())
        result.append("\r\n").append(indent).append(alias).append(":setIndex(").append(
            INDEXSTRING2INDEXPARAMS(indexList)).append(")");
    return result + comment;
}

}  // namespace korvex
