// SELECT and DBSELECTAREA to the inferred alias.
#include "translator/conv_dml_alias.h"

#include "translator/dml_text.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

std::string_view dropNonIdentifiers(std::string_view text) {
    text.remove_prefix(leadingWhiteLength(text));
    std::size_t i = 0;
    while (i < text.size() && !isIdentChar(text[i])) ++i;
    return text.substr(i);
}

// The work area a SELECT or DBSELECTAREA names, from the text after the
// command word.
void takeArea(std::string_view rest, std::string& alias) {
    std::size_t end = 0;
    while (end < rest.size() && isIdentChar(rest[end])) ++end;
    const std::string_view area = rest.substr(0, end);
    if (area.empty()) return;
    if (area[0] >= '0' && area[0] <= '9') alias = "Unknown" + std::string(area);
    else alias = std::string(area);
}

// A work area named by a macro (SELECT &cTable) or by one of the letters
// A to J that stand for the first ten areas (SELE A): no alias is known
// here. True, with the alias set and the statement reported, for those.
bool unknownArea(std::string_view line, std::string_view rest, std::string& alias) {
    rest.remove_prefix(leadingWhiteLength(rest));
    if (!rest.empty() && rest[0] == '&') {
        alias = "Unknown";
    } else {
        const std::string_view area = rtrimWhiteView(rest);
        if (area.size() != 1 || upperChar(area[0]) < 'A' || upperChar(area[0]) > 'J') return false;
        alias = "Unknown" + std::to_string(upperChar(area[0]) - 'A' + 1);
    }
    reportUnknownAlias(statementTest(line), alias);
    return true;
}

}  // namespace

void CONVLINESELECTINFEREDALIAS(std::string_view line, std::string& alias) {
    const std::size_t sele = findNoCase(line, "SELE");
    if (sele == std::string_view::npos) return;
    const int white = ATWHITE(line.substr(sele));
    if (white == 0) return;
    std::string code(line);
    commentCut(code);
    if (unknownArea(line, std::string_view(code).substr(std::min(code.size(), sele + std::size_t(white))), alias))
        return;
    std::string_view rest = dropNonIdentifiers(line.substr(sele + std::size_t(white)));
    // SELECT SELECT("CUST"): the area is the function's argument.
    if (findNoCase(rest, "SELE(") == 0 || findNoCase(rest, "SELECT(") == 0)
        rest = dropNonIdentifiers(rest.substr(rest.find('(') + 1));
    takeArea(rest, alias);
}

void CONVLINEDBSELECTAREAINFEREDALIAS(std::string_view line, std::string& alias) {
    const std::size_t at = findNoCase(line, "DBSELECTAREA");
    if (at == std::string_view::npos) return;
    // DBSELECTAREA(&cTable): the macro names no alias here either.
    std::string_view rest = line.substr(at + 12);
    rest.remove_prefix(leadingWhiteLength(rest));
    if (!rest.empty() && rest[0] == '(') rest.remove_prefix(1);
    if (rest.substr(leadingWhiteLength(rest)).starts_with("&")) {
        alias = "Unknown";
        reportUnknownAlias(statementTest(line), alias);
        return;
    }
    takeArea(dropNonIdentifiers(line.substr(at + 12)), alias);
}

}  // namespace korvex
