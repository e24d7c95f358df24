// STATIC declarations to STATIC LOCAL / STATIC GLOBAL lines.
#include "translator/conv_static.h"

#include "frame/services/output.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {

// Splits one STATIC statement into a STATIC LOCAL or STATIC GLOBAL line per declaration.
// CONVLINESTATIC takes the list item by item; each item is divided at its := and its initialiser
// tested, and a failed test only adds a report, the line being converted all the same. With
// in_entity set, STATIC a := 1, b gives STATIC LOCAL a := 1 and STATIC LOCAL b.
std::string CONVLINESTATIC(std::string_view white, std::string_view body, bool in_entity) {
    // The comment goes after the last declaration; cut off first, so that
    // a comma in it names nothing and a "(" in it is no function call.
    std::string code(body);
    const std::string comment = COMMENTSTRIP(code);

    const int space = ATWHITE(code);
    // The 1-based position of the white space is also the 0-based index just after it: in STATIC a
    // it is 7, and index 7 holds the a.
    std::string_view declarations = space == 0 ? std::string_view() : std::string_view(code).substr(std::size_t(space));
    if (space == 0 || LTRIMWHITE(declarations).empty()) return std::string(white).append(body);

    std::string prefix(white);
    prefix.append(code, 0, std::size_t(space - 1)).append(in_entity ? " LOCAL " : " GLOBAL ");

    std::string result;
    std::string name, initialiser;
    while (true) {
        const std::string_view item = GETNEXTPARAM(declarations);
        ASSIGNMENT2COMPONENTS(item, name, initialiser);
        if (STATICTOOCOMPLEX(initialiser, in_entity))
            INFOREPORT("\t" + name + " STATIC assignment too complex for CA-Visual Objects");
        std::size_t blanks = 0;
        while (blanks < item.size() && item[blanks] == ' ') ++blanks;
        result.append(prefix).append(item.substr(blanks));
        // The item is as long as what remains when no comma follows it. declarations is a view
        // into code, so code must not change inside the loop.
        if (item.size() == declarations.size()) break;
        result.append("\r\n");
        declarations.remove_prefix(item.size() + 1);
    }
    return result.append(comment);
}

// The first := divides the item, so a := {|| b := 1} keeps its whole codeblock as the initialiser.
void ASSIGNMENT2COMPONENTS(std::string_view item, std::string& name, std::string& initialiser) {
    const std::size_t assign = item.find(":=");
    if (assign == std::string_view::npos) {
        name.assign(item);
        initialiser.clear();
        return;
    }
    name = RTRIMWHITE(item.substr(0, assign));
    initialiser = LTRIMWHITE(item.substr(assign + 2));
}

// The codeblock test has to come first: {|| {1, {2}}} holds further braces and still passes, while
// {1, {2}} is refused at its second brace.
bool STATICTOOCOMPLEX(std::string_view initialiser, bool in_entity) {
    if (CODEISCODEBLOCK(initialiser)) return false;
    const std::size_t brace = initialiser.find('{');
    if (brace != std::string_view::npos && initialiser.find('{', brace + 1) != std::string_view::npos) return true;
    return !in_entity && initialiser.find('(') != std::string_view::npos;
}

bool CODEISCODEBLOCK(std::string_view text) {
    const std::size_t brace = text.find('{');
    if (brace == std::string_view::npos) return false;
    std::size_t at = brace + 1;
    while (at < text.size() && isWhite(text[at])) ++at;
    return at < text.size() && text[at] == '|';
}

}  // namespace korvex
