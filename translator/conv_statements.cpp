// INIT and EXIT procedures, SET FORMAT, CALL, RUN, single-equals
// assignment and instantiation.
#include "translator/conv_statements.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "translator/fields.h"
#include "translator/run_numbers.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

// The text without its leading blanks (TABs stay: Clipper's LTrim).
std::string_view skipBlanks(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == ' ') ++n;
    return text.substr(n);
}

// The text after the keyword that starts the statement and one character
// after it ("" when the statement ends there).
std::string_view afterKeyword(std::string_view code, std::string_view upper_keyword) {
    const std::size_t at = kx::Upper(code).find(upper_keyword);
    if (at == std::string::npos) return {};
    const std::size_t from = at + upper_keyword.size() + 1;
    return from < code.size() ? code.substr(from) : std::string_view();
}

}  // namespace

std::string CONVLINEINITPROCFUNC(std::string_view line) {
    std::string code(line);
    const std::string comment = COMMENTSTRIP(code);
    const std::size_t init = kx::Upper(code).find("INIT");
    if (init == std::string::npos) return std::string(line);

    std::string rest(init + 5 < code.size() ? std::string_view(code).substr(init + 5) : std::string_view());
    rest.append(" _INIT2");
    // A start-up routine returns nothing: an INIT FUNCTION becomes a PROCEDURE.
    if (const std::string_view word = skipBlanks(rest); matchesNoCase(word, 0, "FUNC")) {
        rest = matchesNoCase(word, 0, "FUNCTION") ? "PROCEDURE" + std::string(word.substr(8))
                                                  : "PROC" + std::string(word.substr(4));
    }
    return code.substr(0, init).append(rest).append(comment);
}

std::string CONVLINEEXITPROC(std::string_view line) {
    const std::string procedure = LTRIMWHITE(afterKeyword(line, "EXIT"));

    // The name is looked for in the code: "EXIT PROCEDURE Bye() // done"
    // registers Bye, and a comment after a bare EXIT PROCEDURE names nothing.
    std::string code = procedure;
    COMMENTSTRIP(code);
    const int space = ATWHITE(code);
    if (space == 0) return procedure;
    std::string_view name = std::string_view(code).substr(std::size_t(space));
    while (!name.empty() && isWhite(name.front())) name.remove_prefix(1);
    std::size_t end = 0;
    while (end < name.size() && !isWhite(name[end]) && name[end] != '(') ++end;
    name = name.substr(0, end);
    if (name.empty()) return procedure;

    const int n = nextRunNumber(RunNumber::AutoExit);
    std::string result = "PROCEDURE AutoExit" + std::to_string(n) + " _INIT2\r\n";
    result.append("_RegisterExit(@").append(name).append(")\r\nRETURN\r\n").append(procedure);
    return result;
}

std::string CONVLINESETFORMAT(std::string_view line) {
    std::string code = LTRIMWHITE(line);
    const std::string comment = COMMENTSTRIP(code);
    const int to = ATWITHSURROUNDINGWHITESPACE("TO", kx::Upper(code));
    if (to == 0) return {};
    const std::size_t from = std::size_t(to - 1) + 4;
    std::string form(rtrimWhiteView(skipBlanks(from < code.size() ? std::string_view(code).substr(from) : "")));
    // SET FORMAT TO followed by blanks names no format either.
    if (form.empty()) return {};
    if (form.find('(') == std::string::npos) form.append("()");
    return form.append(comment);
}

std::string CONVLINECALL(std::string_view line) {
    std::string code(line);
    const std::string comment = COMMENTSTRIP(code);
    const std::size_t call = kx::Upper(code).find("CALL");
    if (call == std::string::npos) return std::string(line);

    std::string rest = LTRIMWHITE(std::string_view(code).substr(call + 4));
    std::string arguments;
    // WITH as a word of its own: CALL Swith x calls Swith.
    const std::string upper = kx::Upper(rest);
    for (std::size_t with = upper.find("WITH "); with != std::string::npos; with = upper.find("WITH ", with + 1)) {
        if (with > 0 && !isWhite(rest[with - 1])) continue;
        arguments = LTRIMWHITE(std::string_view(rest).substr(with + 5));
        rest.resize(with);
        break;
    }
    return code.substr(0, call).append(rest).append("(").append(arguments).append(")").append(comment);
}

std::string CONVLINERUN(std::string_view line) {
    std::string result(line);
    if (const std::size_t bang = result.find('!'); bang != std::string::npos) result.replace(bang, 1, "RUN ");
    return result;
}

std::size_t singleEqualsAt(std::string_view line) {
    constexpr std::size_t none = std::string_view::npos;
    std::size_t equals = line.find('=');
    // An "=" inside a literal is text: x["a=b"] = 1 assigns at the second.
    // Only a subscript can hold a literal on the left of an assignment (a
    // quote anywhere else makes the left side no name).
    if (equals != none && line.substr(0, equals).find('[') != std::string_view::npos)
        equals = Literals(line).FIND(line, '=');
    if (equals == none || equals == 0 || line[equals - 1] == ':') return none;
    // "==" compares: x == 1 is no assignment.
    if (equals + 1 < line.size() && line[equals + 1] == '=') return none;

    std::string_view left = line.substr(0, equals);
    while (!left.empty() && isWhite(left.front())) left.remove_prefix(1);
    while (!left.empty() && isWhite(left.back())) left.remove_suffix(1);
    int depth = 0;
    bool name = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const char c = left[i];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (depth == 0) return none;
            --depth;
        } else if (depth > 0) {
            continue;
        } else if ((c == 'M' || c == 'm') && left.substr(i + 1, 2) == "->") {
            i += 2;  // M-> names a memory variable
        } else if (isNameChar(c)) {
            name = true;
        } else {
            return none;
        }
    }
    return name ? equals : none;
}

std::string CONVLINESINGLEEQUALSASSIGNMENT(std::string_view line) {
    std::string result(line);
    if (const std::size_t at = singleEqualsAt(line); at != std::string_view::npos) result.insert(at, 1, ':');
    return result;
}

}  // namespace korvex
