// SELECT and DBSELECTAREA to the inferred alias.
#include "translator/conv_dml_alias.h"

#include "translator/dml_text.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

std::string_view dropNonIdentifiers(std::string_view text) {
    text.remove_prefix(LEADINGWHITELENGTH(text));
    std::size_t i = 0;
    while (i < text.size() && !ISIDENTCHAR(text[i])) ++i;
    return text.substr(i);
}

// The work area a SELECT or DBSELECTAREA names, from the text after the
// command word.
void takeArea(std::string_view rest, std::string& alias) {
    std::size_t end = 0;
    while (end < rest.size() && ISIDENTCHAR(rest[end])) ++end;
    const std::string_view area = rest.substr(0, end);
    if (area.empty()) return;
    if (area[0] >= '0' && area[0] <= '9') alias = "Unknown" + std::string(area);
    else alias = std::string(area);
}

}  // namespace

void CONVLINESELECTINFEREDALIAS(std::string_view line, std::string& alias) {
    const std::size_t sele = FINDNOCASE(line, "SELE");
    if (sele == std::string_view::npos) return;
    const int white = ATWHITE(line.substr(sele));
    if (white == 0) return;
    std::string_view rest = dropNonIdentifiers(line.substr(sele + std::size_t(white)));
    // SELECT SELECT("CUST"): the area is the function's argument.
    if (FINDNOCASE(rest, "SELE(") == 0 || FINDNOCASE(rest, "SELECT(") == 0)
        rest = dropNonIdentifiers(rest.substr(rest.find('(') + 1));
    takeArea(rest, alias);
}

void CONVLINEDBSELECTAREAINFEREDALIAS(std::string_view line, std::string& alias) {
    const std::size_t at = FINDNOCASE(line, "DBSELECTAREA");
    if (at == std::string_view::npos) return;
    takeArea(dropNonIdentifiers(line.substr(at + 12)), alias);
}

}  // namespace korvex
