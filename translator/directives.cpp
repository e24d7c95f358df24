// #define, #undef and #translate.
#include "translator/directives.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "translator/reports.h"
#include "translator/textfuncs.h"

namespace korvex {
namespace {

// Rewrites preprocessor directives as DEFINE or FUNCTION entities, or puts aside what has to be
// applied to other statements. Each converter drops the # and searches an upper-case copy for its
// keyword, then uses the position found there in the text as written. Names of constants turned
// into functions go into bad, and translate patterns that cannot head a function go into list;
// both belong to the caller and only grow here.
constexpr std::string_view kCrLf = "\r\n";

// The line without its first "#" (the leading white space stays).
std::string withoutHash(std::string_view line) {
    std::string text(line);
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash, 1);
    return text;
}

// The first white-space position at or after `from`; npos when none.
std::size_t whiteFrom(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (isWhite(text[i])) return i;
    return std::string_view::npos;
}

std::string trimWhite(std::string_view text) { return LTRIMWHITE(RTRIMWHITE(text)); }

}  // namespace

std::string CONVLINEDEFINE(std::string_view line, bool is_program, BadDefines& bad) {
    std::string text = withoutHash(line);
    const std::size_t keyword = kx::Upper(text).find("DEFINE");
    if (keyword == std::string::npos) return std::string(line);
    const std::size_t white = whiteFrom(text, keyword + 6);
    if (white == std::string::npos) return std::string(line);
    const std::string rest = LTRIMWHITE(std::string_view(text).substr(white + 1));
    if (rest.empty()) return std::string(line);

    std::string name = rest;
    std::string value = "TRUE";
    // With two blanks in MAXLEN  10 the first white space is at 7: the name is the six characters
    // before it, and the value is 10 once the second blank is trimmed. TRUE stands only when no
    // white space follows the name.
    if (const int at = ATWHITE(rest); at > 0) {
        name = rest.substr(0, std::size_t(at - 1));
        value = LTRIMWHITE(std::string_view(rest).substr(std::size_t(at)));
    }
    // A name with parameters: the uses pass arguments that no constant
    // and no function of that header would take in the same place.
    if (const std::size_t parameters = name.find('('); parameters != std::string::npos) {
        // The name ends at the first white space, so #define MAX(a, b) arrives here as "MAX(a,"
        // and MAX is reported. In #define SUM (1 + 2) the bracket belongs to the value, and the
        // directive is converted.
        reportPseudoFunction(name.substr(0, parameters));
        return std::string(line);
    }

    if (NONCONSTANTEXPRESSION(value)) {
        INFOREPORT("\t" + name +
                   " DEFINE converted to function as expression is not a constant - All uses of manifest constant "
                   "converted to use function");
        bad.push_back(trimWhite(name));
        return "FUNCTION " + RTRIMWHITE(name) + std::string(kCrLf) + "RETURN " + value;
    }
    std::string result = text.substr(0, white + 1);
    // Inserted at the keyword, not at the front, so that the indentation stays ahead of STATIC.
    if (is_program) result.insert(keyword, "STATIC ");
    return result + name + " := " + value;
}

bool NONCONSTANTEXPRESSION(std::string_view value) {
    std::string text = kx::Upper(value);
    // The bracket goes with the name, so the call test below does not see it: _chr(130) leaves
    // 130), a constant. Each pass shortens the text, which ends the loop.
    for (std::size_t at; (at = text.find("_CHR(")) != std::string::npos;) text.erase(at, 5);
    text = LTRIMWHITE(text);
    if (text.find('{') != std::string::npos) return true;
    for (std::size_t paren = text.find('('); paren != std::string::npos; paren = text.find('(', paren + 1)) {
        const std::string before = RTRIMWHITE(std::string_view(text).substr(0, paren));
        if (!before.empty()) {
            const char last = before.back();
            // Len(x) has a letter before its bracket and is a call; in 2 * (3 + 4) the character
            // before is the *, and the bracket only groups.
            if ((last >= 'A' && last <= 'Z') || last == '_') return true;
        }
    }
    return false;
}

std::string CONVLINEUNDEFINE(std::string_view line) {
    const std::string text = withoutHash(line);
    const std::size_t keyword = kx::Upper(text).find("UNDEF");
    if (keyword == std::string::npos) return std::string(line);
    const std::string after = LTRIMWHITE(std::string_view(text).substr(keyword + 5));
    const int at = ATWHITE(after);
    const std::string name = at > 0 ? after.substr(0, std::size_t(at - 1)) : after;
    if (name.empty()) return std::string(line);
    return text.substr(0, keyword) + "DEFINE " + name + " := FALSE";
}

// The function clears write but never sets it, so the caller must set it before the call.
std::string CONVLINETRANSLATE(std::string_view line, TranslateList& list, bool& write) {
    std::string text(line);
    const std::string comment = COMMENTSTRIP(text);
    text = withoutHash(text);

    const std::string upper = kx::Upper(text);
    std::size_t keyword = upper.find("TRAN");
    // TRAN is also found inside XTRANSLATE; this second search serves the abbreviation XTRA, which
    // has no N.
    if (keyword == std::string::npos) keyword = upper.find("XTRA");
    std::string body;
    if (keyword != std::string::npos) {
        const std::size_t white = whiteFrom(text, keyword + 4);
        if (white != std::string::npos) body = text.substr(white + 1);
    }

    std::string pattern = body;
    std::string result;
    if (const auto arrow = body.find("=>"); arrow != std::string::npos) {
        pattern = body.substr(0, arrow);
        result = LTRIMWHITE(std::string_view(body).substr(arrow + 2));
    }
    result = result.empty() ? "NIL" : LTRIMWHITE(CONVSTRIPSYNTAX(result, false));

    if (UNCONVERTABLEMATCHMARKER(pattern)) {
        list.push_back({RTRIMWHITE(pattern), result});
        write = false;
        INFOREPORT("\t" + trimWhite(pattern) +
                   " TRANSLATE is unrecognisable by CA-Visual Objects - Usage code will be preprocessed");
        return {};
    }
    const std::string header = "FUNCTION " + CONVSTRIPSYNTAX(pattern, true) + std::string(kCrLf);
    // A command cannot stand after RETURN, so it gets a line of its own and the function returns
    // NIL.
    if (result != "NIL" && ISCOMMAND(result)) return header + result + std::string(kCrLf) + "RETURN NIL" + comment;
    return header + "RETURN " + result + comment;
}

// The depths tell syntax from text: a > with no marker open is an operator, so <x> > 1 gives x >
// 1. The pattern Say([<a>,...]) becomes Say(a).
std::string CONVSTRIPSYNTAX(std::string_view input, bool is_pattern) {
    std::string text(input);
    for (std::size_t at; (at = text.find(",...")) != std::string::npos;) text.erase(at, 4);

    std::string out;
    out.reserve(text.size());
    int optional_depth = 0;
    int marker_depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char n = i + 1 < text.size() ? text[i + 1] : '\0';
        // Tested before the plain brackets, so that an escaped one is copied and leaves the depths
        // alone: \[ gives [.
        if (c == '\\' && (n == '[' || n == ']' || n == '<' || n == '>')) {
            out += n;
            ++i;
        } else if (c == '[') {
            ++optional_depth;
        } else if (c == ']' && optional_depth > 0) {
            --optional_depth;
        } else if (c == '<') {
            ++marker_depth;
            if (!is_pattern && n == '"') ++i;  // <"x">: the stringify quote goes too
        } else if (c == '"' && !is_pattern && n == '>') {
            // the closing quote of <"x">; the ">" comes next
        } else if (c == '>' && marker_depth > 0) {
            --marker_depth;
        } else if ((c == '{' || c == '}') && is_pattern) {
            // a pattern's braces cannot stand in a function header
        } else {
            out += c;
        }
    }
    return out;
}

bool UNCONVERTABLEMATCHMARKER(std::string_view pattern) {
    // White space left between the directive word and the pattern would otherwise hide the leading
    // dot.
    const std::string text = LTRIMWHITE(pattern);
    return !text.empty() && text.front() == '.';
}

}  // namespace korvex
