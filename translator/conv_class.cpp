// The class syntax converters.
//
// Keywords are matched as words: a class or method name that holds one
// (ClassicCar, Wherefrom, Renew, SuperUser) is a name, not a keyword.
//
// A METHOD line whose parameter list continues after a comma outside its
// brackets (METHOD Show(a), x) could be read as a request to call the
// super class's method of that name. The class libraries write no such
// line, and a parameter list taken from its "(" is one parameter, so no
// super call is made: the line is converted like any other METHOD line.
#include "translator/conv_class.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "translator/fields.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

// Position of the upper-case word in the upper-case text from `from` on,
// where it is not part of a longer name: a name character of the word's
// edge has none beside it; npos when there is none.
std::size_t findWord(std::string_view upper, std::string_view word, std::size_t from = 0) {
    const bool checkBefore = isNameChar(word.front()), checkAfter = isNameChar(word.back());
    for (std::size_t at = upper.find(word, from); at != std::string_view::npos; at = upper.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((!checkBefore || at == 0 || !isNameChar(upper[at - 1])) &&
            (!checkAfter || end == upper.size() || !isNameChar(upper[end])))
            return at;
    }
    return std::string_view::npos;
}

// The length of the statement's keyword and the one white-space character
// after it, when the line (after its indentation) starts so; 0 otherwise.
std::size_t keywordLength(std::string_view line, std::size_t white, std::string_view upper_keyword) {
    const std::size_t end = white + upper_keyword.size();
    if (end >= line.size() || !isWhite(line[end])) return 0;
    return matchesNoCase(line, white, upper_keyword) ? upper_keyword.size() + 1 : 0;
}

}  // namespace

std::string CONVLINECCREATE(std::string_view line, std::string& class_name) {
    struct FORM {
        std::string_view creation, inherit;
    };
    static constexpr FORM kForms[] = {
        {"CLASS", "FROM"},
        {"CREATE CLASS", "FROM"},
        {"S_CLSCREATE", "S_CLSINHERIT"},
    };
    // A comment is no part of the declaration: "// made from scratch"
    // inherits nothing.
    std::string code(line);
    const std::string comment = COMMENTSTRIP(code);
    for (const FORM& form : kForms)
        if (CONVLINEC1(form.creation, form.inherit, code, class_name)) return code.append(comment);
    return std::string(line);
}

bool CONVLINEC1(std::string_view creation_keyword, std::string_view inherit_keyword, std::string& line,
                std::string& class_name) {
    const std::size_t at = findWord(kx::Upper(line), creation_keyword);
    if (at == std::string::npos) return false;

    const std::string_view after = std::string_view(line).substr(at + creation_keyword.size());
    std::size_t start = 0;
    while (start < after.size() && after[start] == ' ') ++start;
    std::size_t end = start;
    while (end < after.size() && !isWhite(after[end])) ++end;
    class_name.assign(after.substr(start, end - start));

    std::string result = "CLASS ";
    result.append(after);
    // The class it inherits from is named after its own name.
    const std::size_t named = std::string_view("CLASS ").size() + end;
    if (const std::size_t from = findWord(kx::Upper(result), inherit_keyword, named); from != std::string::npos)
        result.replace(from, inherit_keyword.size(), "INHERIT ");
    line = std::move(result);
    return true;
}

std::string CONVLINECVAR(std::string_view line, Visibility visibility) {
    const std::size_t white = leadingWhiteLength(line);
    const std::size_t keyword = keywordLength(line, white, "VAR");
    if (keyword == 0) return std::string(line);
    std::string result(line.substr(0, white));
    result.append(visibility == Visibility::Protect ? "PROTECT " : "EXPORT ");
    return result.append(line.substr(white + keyword));
}

std::string CONVLINECMETHOD(std::string_view line, const std::string& class_name) {
    std::string code(line);
    const std::string comment = COMMENTSTRIP(code);
    const std::size_t white = leadingWhiteLength(code);
    const std::size_t keyword = keywordLength(code, white, "METHOD");
    if (keyword > 0 && white + keyword < code.size() && code[white + keyword] == '_') {
        const std::string name = code.substr(white + keyword + 1);
        code = "ASSIGN " + name;
        INFOREPORT("\t" + name + " ASSIGN method found, ACCESS method must be found manually");
    }
    if (ATWITHSURROUNDINGWHITESPACE("CLASS", kx::Upper(code)) == 0) code.append(" CLASS ").append(class_name);
    return code.append(comment);
}

std::string CONVLINECLSCONSTRUCTOR(std::string_view line, const std::string& class_name) {
    const std::size_t white = leadingWhiteLength(line);
    const std::size_t keyword = keywordLength(line, white, "CONSTRUCTOR");
    if (keyword == 0) return std::string(line);
    std::string method(line.substr(0, white));
    method.append("METHOD ");
    // Only the name New itself: CONSTRUCTOR Renew(x) keeps Renew.
    std::string_view rest = line.substr(white + keyword);
    const std::size_t name = leadingWhiteLength(rest);
    if (matchesNoCase(rest, name, "NEW(")) {
        method.append(rest.substr(0, name)).append("INIT(");
        rest.remove_prefix(name + 4);
    }
    return CONVLINECMETHOD(method.append(rest), class_name);
}

bool classEntityStart(std::string_view test, std::string& name) {
    if (const std::size_t create = wordsLength(test, "CREATE CLASS"); create && nameFollows(test.substr(create))) {
        // The name as of the CLASS line it becomes.
        name = GETFUNCNAME(LTRIMWHITE(test.substr(wordsLength(test, "CREATE"))));
        return true;
    }
    if (const std::size_t create = wordsLength(test, "S_CLSCREATE"); create && nameFollows(test.substr(create))) {
        name = GETFUNCNAME(test);
        return true;
    }
    if (const std::size_t constructor = wordsLength(test, "CONSTRUCTOR");
        constructor && nameFollows(test.substr(constructor))) {
        const std::string rest = LTRIMWHITE(test.substr(constructor));
        name = startsWith(rest, "NEW(") ? "INIT" : GETFUNCNAME(test);
        return true;
    }
    return false;
}

// Whether the text ends with the upper-case word, in any case, with no
// name character just before it.
bool endsWithWord(std::string_view text, std::string_view upper_word) {
    if (text.size() < upper_word.size()) return false;
    const std::size_t at = text.size() - upper_word.size();
    return (at == 0 || !isNameChar(text[at - 1])) && matchesNoCase(text, at, upper_word);
}

namespace {

// CONVLINECLSSUPER on a stretch of code without literals.
std::string superInCode(std::string_view line) {
    constexpr std::string_view kCall = "SELF:SUPER()", kSuper = "SELF:SUPER";
    // One pass each, over the text built so far: a replacement that makes
    // a new occurrence with what stands before it (SELF:SELF:SUPER()())
    // is met as soon as its last character is added.
    std::string calls;
    calls.reserve(line.size());
    for (const char c : line) {
        calls += c;
        if (c == ')' && endsWithWord(calls, kCall)) calls.replace(calls.size() - kCall.size(), kCall.size(), "super");
    }
    // SELF:SUPER followed by a name character is part of a longer name.
    std::string result;
    result.reserve(calls.size());
    auto dropSelves = [&] {
        while (endsWithWord(result, kSuper)) result.erase(result.size() - kSuper.size(), 5);
    };
    for (const char c : calls) {
        if (!isNameChar(c)) dropSelves();
        result += c;
    }
    dropSelves();
    return result;
}

}  // namespace

std::string CONVLINECLSSUPER(std::string_view line) {
    // The text of a literal stays as written: only the code between them
    // is converted.
    const Literals literals(line);
    std::string result;
    std::size_t code = 0;
    for (const auto& [begin, end] : literals.spans()) {
        result.append(superInCode(line.substr(code, begin - code))).append(line.substr(begin, end - begin));
        code = end;
    }
    return result.append(superInCode(line.substr(code)));
}

}  // namespace korvex
