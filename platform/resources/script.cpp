// Reader of the resource-script subset: lexer, #define handling and the
// statements DIALOG, DIALOGEX, MENU, ACCELERATORS, STRINGTABLE and the
// file resources (ICON, BITMAP, CURSOR).
#include "platform/resources/script.h"
#include "platform/value/clipper.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include "platform/resources/styles.h"

namespace kx::res {

// Turns the text of a resource script into a Script in two passes and answers look-ups on the
// result. parse() first runs the Lexer over the whole text; it carries out #define and #undef as
// it meets them and stamps a defined identifier with the value in force there. The Parser then
// walks the finished token list by recursive descent and stores dialogs, menus, accelerator
// tables, strings and file references in the Script. The first error in either pass ends the
// reading with a ParseError that names the line.
ParseError::ParseError(const std::string& script, int line, const std::string& what)
    : std::runtime_error("resource script " + script + ", line " + std::to_string(line) + ": " + what), script_(script),
      line_(line) {}

namespace {

// Compares without regard to case. The casts matter: toupper is undefined for a negative char, and
// script text may hold bytes above 0x7F.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Script arithmetic wraps around as the resource compiler's 32-bit
// arithmetic does, instead of overflowing.
long long wrap(unsigned long long v) { return static_cast<long long>(v); }
// Goes through unsigned because signed overflow is undefined. The sum is kept in 64 bits and cut
// to 32 where it is used: 0x7FFFFFFF + 1 is 2147483648 here and becomes -2147483648 in intArg().
long long wrapAdd(long long a, long long b) {
    return wrap(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
long long wrapSub(long long a, long long b) {
    return wrap(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}
long long wrapMul(long long a, long long b) {
    return wrap(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b));
}
long long wrapNeg(long long a) { return wrapSub(0, a); }
// Dividing the smallest long long by -1 overflows, so that divisor is turned into a wrapping
// negation. The caller must have ruled out b == 0.
long long wrapQuot(long long a, long long b) { return b == -1 ? wrapNeg(a) : a / b; }

// ---- lexer ------------------------------------------------------------------

enum class Tok { ident, number, string, punct, end };

// One lexical unit. value is filled for numbers only; text keeps a number's spelling as well,
// since a resource may be named by it.
struct Token {
    Tok kind = Tok::end;
    std::string text;  // identifier, punctuation, or the string's bytes
    long long value = 0;
    int line = 0;
    // An identifier's #define value where it was written: a script may
    // define a name again further on (the resource compiler substitutes
    // each use with the value in force at that point).
    std::optional<int> defined;
};

// Reads its text once from front to back; pos_ and line_ move on together. It keeps references to
// the script name and the define table, so both must outlive it.
class Lexer {
public:
    Lexer(std::string_view text, const std::string& script, std::map<std::string, int>& defines)
        : s_(text), script_(script), defines_(defines) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        // True while only blanks and comments have been seen on the line. A '#' starts a directive
        // only then; elsewhere it becomes punctuation.
        bool lineStart = true;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            // Tested before the general blank check, because isspace also accepts a line feed and
            // the line would go uncounted.
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
                continue;
            }
            if (c == '/' && peek(1) == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
                continue;
            }
            if (c == '/' && peek(1) == '*') {
                // An unclosed comment runs to the end of the text, so the error names the line
                // where it was opened.
                int startLine = line_;
                pos_ += 2;
                while (pos_ < s_.size() && !(s_[pos_] == '*' && peek(1) == '/')) {
                    if (s_[pos_] == '\n') ++line_;
                    ++pos_;
                }
                if (pos_ >= s_.size()) fail(startLine, "comment not closed");
                pos_ += 2;
                continue;
            }
            if (c == '#' && lineStart) {
                directive();
                continue;
            }
            lineStart = false;
            Token t;
            t.line = line_;
            if (c == '"') {
                t.kind = Tok::string;
                t.text = stringLiteral();
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                t.kind = Tok::number;
                t.value = number(t.text);
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Tok::ident;
                while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
                    t.text += s_[pos_++];
                if (auto d = defines_.find(t.text); d != defines_.end()) t.defined = d->second;
            } else {
                t.kind = Tok::punct;
                // Operators are one character each. An unknown byte also ends up here and is left
                // for the parser to refuse, with its line number.
                t.text = std::string(1, c);
                ++pos_;
            }
            out.push_back(std::move(t));
        }
        // The closing token has the default kind, end. The parser reads without bounds checks and
        // relies on this token being last.
        Token e;
        e.line = line_;
        out.push_back(e);
        return out;
    }

private:
    char peek(std::size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

    [[noreturn]] void fail(int line, const std::string& what) const { throw ParseError(script_, line, what); }

    long long number(std::string& text) {
        std::size_t start = pos_;
        // A leading zero does not mean octal: 010 is ten.
        int base = 10;
        if (s_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
        }
        // Scans hexadecimal digits in both bases and stops at the first letter when the number is
        // decimal: 12AB gives the number 12 and leaves AB as the next token.
        while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
            if (base == 10 && !std::isdigit(static_cast<unsigned char>(s_[pos_]))) break;
            ++pos_;
        }
        text = std::string(s_.substr(start, pos_ - start));
        // Just the prefix was read, so there is nothing to convert.
        if (base == 16 && text.size() == 2) fail(line_, "hexadecimal number without digits");
        // The prefix is skipped by hand. strtoll clamps a value too large for long long to the
        // largest one instead of wrapping it. The suffix letters L and U are passed over
        // afterwards and do not enter text.
        long long v = std::strtoll(text.c_str() + (base == 16 ? 2 : 0), nullptr, base);
        while (pos_ < s_.size() && (s_[pos_] == 'L' || s_[pos_] == 'l' || s_[pos_] == 'U' || s_[pos_] == 'u')) ++pos_;
        return v;
    }

    std::string stringLiteral() {
        int startLine = line_;
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            // A text must end on the line it starts on, so a missing quote is reported there and
            // does not swallow the statements that follow.
            if (pos_ >= s_.size() || s_[pos_] == '\n') fail(startLine, "string not closed");
            char c = s_[pos_++];
            if (c == '"') {
                if (pos_ < s_.size() && s_[pos_] == '"') {  // "" is one quote
                    out += '"';
                    ++pos_;
                    continue;
                }
                return out;
            }
            if (c == '\\' && pos_ < s_.size()) {
                char e = s_[pos_];
                switch (e) {
                case 't':
                    out += '\t';
                    ++pos_;
                    continue;
                case 'n':
                    out += '\n';
                    ++pos_;
                    continue;
                case 'r':
                    out += '\r';
                    ++pos_;
                    continue;
                case 'a':
                    out += '\x08';
                    ++pos_;
                    continue;  // the resource compiler's \a: right-aligns a menu text
                case '\\':
                    out += '\\';
                    ++pos_;
                    continue;
                case '"':
                    out += '"';
                    ++pos_;
                    continue;
                case 'x':
                case 'X': {
                    // Takes at most two hexadecimal digits, so \x414 is the byte 0x41 followed by
                    // the character 4. pos_ moves only once a digit has been found.
                    std::size_t p = pos_ + 1;
                    int v = 0, n = 0;
                    while (p < s_.size() && n < 2 && std::isxdigit(static_cast<unsigned char>(s_[p]))) {
                        v = v * 16 + std::stoi(std::string(1, s_[p]), nullptr, 16);
                        ++p;
                        ++n;
                    }
                    // No digit followed, so this leaves the switch and the backslash is kept as an
                    // ordinary character.
                    if (n == 0) break;
                    out += static_cast<char>(v);
                    pos_ = p;
                    continue;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        // Takes one to three octal digits, starting with the one already seen:
                        // \101 is 1*64 + 0*8 + 1 = 65. The cast keeps the low eight bits of a
                        // larger value.
                        int v = 0, n = 0;
                        while (pos_ < s_.size() && n < 3 && s_[pos_] >= '0' && s_[pos_] <= '7') {
                            v = v * 8 + (s_[pos_++] - '0');
                            ++n;
                        }
                        out += static_cast<char>(v);
                        continue;
                    }
                    break;
                }
                // pos_ still stands on the character after the backslash, which the next round
                // reads normally: "C:\DATA" keeps all its characters.
                out += '\\';  // any other backslash stays as written (DOS paths)
                continue;
            }
            out += c;
        }
    }

    // #define NAME number-expression, #undef, #include, #pragma. Conditionals
    // are not part of our subset: a script that needs them is refused rather
    // than read with the wrong branch.
    void directive() {
        int line = line_;
        std::size_t eol = s_.find('\n', pos_);
        if (eol == std::string_view::npos) eol = s_.size();
        std::string_view body = s_.substr(pos_ + 1, eol - pos_ - 1);
        // Stops on the line feed, not after it, so that run() counts the line and sets lineStart
        // again.
        pos_ = eol;
        auto cut = body.find("//");
        if (cut != std::string_view::npos) body = body.substr(0, cut);
        std::size_t i = 0;
        auto skipWs = [&] {
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        };
        // Yields the next identifier, or an empty text when something else or nothing comes next.
        auto word = [&] {
            skipWs();
            std::size_t st = i;
            while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '_')) ++i;
            return std::string(body.substr(st, i - st));
        };
        std::string name = word();
        // An included file is not read. A name it would define is known to the script only if
        // namedConstant() has it or the script defines it.
        if (name == "include" || name == "pragma") return;
        if (name == "undef") {
            defines_.erase(word());
            return;
        }
        if (name != "define") fail(line, "unsupported directive #" + name);
        std::string macro = word();
        if (macro.empty()) fail(line, "#define without a name");
        skipWs();
        std::string_view value = body.substr(i);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
        if (value.empty()) return;  // a flag define has no number
        // The value: a small expression over numbers and earlier defines.
        std::map<std::string, int> scratch;
        // The value is cut into tokens by a second lexer with an empty table, so its identifiers
        // carry no stamped value. unary below looks them up in the real table, which at this point
        // holds the earlier defines.
        Lexer sub(value, script_, scratch);
        sub.line_ = line;
        std::vector<Token> toks = sub.run();
        std::size_t p = 0;
        int depth = 0;
        // These return no value when the text is not a number expression. That is not an error:
        // such a define is simply left out of the table.
        std::function<std::optional<long long>()> orExpr, addExpr, unary;
        unary = [&]() -> std::optional<long long> {
            if (++depth > 200) fail(line, "#define " + macro + " nested too deeply");
            // Lowers the count on every way out of unary, including the early returns, so depth
            // measures nesting and not the number of terms.
            struct Leave {
                int& d;
                ~Leave() { --d; }
            } leave{depth};
            // The reference stays valid while p moves, since the token list no longer changes.
            const Token& t = toks[p];
            if (t.kind == Tok::punct && (t.text == "-" || t.text == "~")) {
                ++p;
                auto v = unary();
                if (!v) return v;
                return t.text == "-" ? wrapNeg(*v) : ~*v;
            }
            if (t.kind == Tok::punct && t.text == "(") {
                ++p;
                auto v = orExpr();
                if (!v || toks[p].text != ")") return std::nullopt;
                ++p;
                return v;
            }
            if (t.kind == Tok::number) {
                ++p;
                return t.value;
            }
            if (t.kind == Tok::ident) {
                ++p;
                // The script's own define is tried before the built-in constant of the same name,
                // in the same order as Parser::primary().
                if (auto d = defines_.find(t.text); d != defines_.end()) return d->second;
                // Going through int gives a constant with its top bit set the same negative value
                // that it would have as a stored define.
                if (auto c = namedConstant(t.text)) return static_cast<long long>(static_cast<int>(c->value));
            }
            return std::nullopt;
        };
        addExpr = [&]() -> std::optional<long long> {
            auto v = unary();
            while (v && toks[p].kind == Tok::punct && (toks[p].text == "+" || toks[p].text == "-")) {
                bool plus = toks[p++].text == "+";
                auto r = unary();
                if (!r) return r;
                v = plus ? wrapAdd(*v, *r) : wrapSub(*v, *r);
            }
            return v;
        };
        orExpr = [&]() -> std::optional<long long> {
            auto v = addExpr();
            while (v && toks[p].kind == Tok::punct && toks[p].text == "|") {
                ++p;
                auto r = addExpr();
                if (!r) return r;
                v = *v | *r;
            }
            return v;
        };
        auto v = orExpr();
        // Stored only if the expression used up the whole value: 100 + 2 records 102, while a
        // value with tokens left over leaves the table as it was.
        if (v && toks[p].kind == Tok::end) defines_[macro] = static_cast<int>(*v);
        // Other defines (texts, macros with parameters) carry no id; they are
        // not needed by any statement of the subset.
    }

    // A view, not a copy: the text must stay alive while the lexer runs.
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    const std::string& script_;
    // In parse() this is the Script's own table, so after the run it holds each name's last value.
    std::map<std::string, int>& defines_;
};

// ---- parser -----------------------------------------------------------------

bool isMemoryOption(const std::string& w) {
    // These words may stand after a resource type or STRINGTABLE. They are passed over and have no
    // effect on the result.
    static const char* const kOptions[] = {"DISCARDABLE", "MOVEABLE",   "FIXED",  "PURE",     "IMPURE",
                                           "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};
    for (const char* o : kOptions)
        if (w == o) return true;
    return false;
}

// Styles as written, split into bits to add and bits that NOT takes away. Clearing comes last and
// wins whatever the order was: defaults 0x50000000 with 0x10000000 in clear give 0x40000000.
struct StyleValue {
    std::uint32_t set = 0;
    std::uint32_t clear = 0;
    std::uint32_t apply(std::uint32_t defaults) const { return (defaults | set) & ~clear; }
};

// Recursive descent over the token list, with p_ as the only position. Results go straight into
// the Script, so after a ParseError it may be partly filled and must be dropped, as parse() does.
class Parser {
public:
    Parser(std::vector<Token> toks, Script& script) : t_(std::move(toks)), sc_(script) {}

    void run() {
        while (cur().kind != Tok::end) statement();
    }

private:
    const Token& cur() const { return t_[p_]; }
    // Has no bounds check. Callers look at the kind first, or step back before failing, so that p_
    // does not stay behind the end token.
    const Token& next() { return t_[p_++]; }
    bool isPunct(const char* s) const { return cur().kind == Tok::punct && cur().text == s; }
    bool isWord(const char* s) const { return cur().kind == Tok::ident && cur().text == s; }
    // Takes the line from the current token. A caller that has already moved past the offending
    // token therefore steps back first.
    [[noreturn]] void fail(const std::string& what) const { throw ParseError(sc_.name, cur().line, what); }
    std::string describe(const Token& t) const {
        switch (t.kind) {
        case Tok::end: return "end of script";
        case Tok::string: return "\"" + t.text + "\"";
        default: return "'" + t.text + "'";
        }
    }
    void expectPunct(const char* s) {
        if (!isPunct(s)) fail(std::string("expected '") + s + "' but found " + describe(cur()));
        ++p_;
    }
    bool acceptComma() {
        if (isPunct(",")) {
            ++p_;
            return true;
        }
        return false;
    }
    void comma() { expectPunct(","); }
    bool isBegin() const { return isWord("BEGIN") || isPunct("{"); }
    bool isEnd() const { return isWord("END") || isPunct("}"); }
    void begin() {
        if (!isBegin()) fail("expected BEGIN but found " + describe(cur()));
        ++p_;
    }
    std::string stringArg() {
        if (cur().kind != Tok::string) fail("expected a text in quotes but found " + describe(cur()));
        return next().text;
    }

    // Numeric expressions: | + - * / unary - ~, parentheses, defines and
    // named constants.
    long long primary() {
        const Token& t = cur();
        if (t.kind == Tok::number) {
            ++p_;
            return t.value;
        }
        if (t.kind == Tok::ident) {
            ++p_;
            // The value stamped by the lexer is used, not Script::defines, which by now holds the
            // last definition in the script.
            if (t.defined) return *t.defined;
            if (auto c = namedConstant(t.text)) return static_cast<long long>(static_cast<std::int32_t>(c->value));
            --p_;
            fail("undefined identifier " + t.text);
        }
        if (isPunct("(")) {
            ++p_;
            Nesting nest(*this);
            long long v = orExpr();
            expectPunct(")");
            return v;
        }
        fail("expected a number but found " + describe(t));
    }
    long long unary() {
        if (isPunct("-") || isPunct("~")) {
            bool minus = next().text == "-";
            Nesting nest(*this);
            long long v = unary();
            return minus ? wrapNeg(v) : ~v;
        }
        return primary();
    }
    long long mulExpr() {
        long long v = unary();
        while (isPunct("*") || isPunct("/")) {
            bool times = next().text == "*";
            long long r = unary();
            // wrapQuot() does not check its divisor, so zero has to be caught here.
            if (!times && r == 0) fail("division by zero");
            v = times ? wrapMul(v, r) : wrapQuot(v, r);
        }
        return v;
    }
    long long addExpr() {
        long long v = mulExpr();
        while (isPunct("+") || isPunct("-")) {
            bool plus = next().text == "+";
            long long r = mulExpr();
            v = plus ? wrapAdd(v, r) : wrapSub(v, r);
        }
        return v;
    }
    // The loosest level; each level below binds tighter. 1 | 2 + 3 * 4 is read as 1 | 14 and gives
    // 15.
    long long orExpr() {
        long long v = addExpr();
        while (isPunct("|")) {
            ++p_;
            v |= addExpr();
        }
        return v;
    }
    // Keeps the low 32 bits, so 0xFFFFFFFF, a positive number in the wider type, becomes -1.
    int intArg() { return static_cast<int>(orExpr()); }

    // A style: terms joined by "|", each optionally preceded by NOT.
    StyleValue style() {
        StyleValue v;
        for (;;) {
            bool negate = false;
            if (isWord("NOT")) {
                ++p_;
                negate = true;
            }
            // Reads with addExpr and not orExpr: the "|" must come back to this loop so that NOT
            // can stand before any term. A bracketed group such as (A | B) is still one term, and
            // a NOT before it clears all its bits.
            auto bits = static_cast<std::uint32_t>(addExpr());
            (negate ? v.clear : v.set) |= bits;
            if (!isPunct("|")) break;
            ++p_;
        }
        return v;
    }

    // A resource or control id: its name as written and its number.
    void idArg(std::string& name, int& id) {
        const Token& t = cur();
        if (t.kind == Tok::ident && !namedConstant(t.text).has_value() && !t.defined)
            fail("undefined identifier " + t.text);
        // Looking one token ahead is within bounds, because an identifier is followed at least by
        // the end token. With IDC_A defined as 100, IDC_A alone keeps its name and gets id 100,
        // while IDC_A + 1 is an expression and gets the name "101".
        bool single = t.kind == Tok::ident && (t_[p_ + 1].kind != Tok::punct || t_[p_ + 1].text == ",");
        std::string written = t.text;
        id = intArg();
        // -1 and 0xFFFF both mean that there is no id. The name is emptied and the id becomes -1
        // for both, so look-ups by name or number pass the entry over.
        if (id == -1 || id == 0xFFFF) name.clear();
        else if (single) name = written;
        else name = std::to_string(id);
        if (id == 0xFFFF) id = -1;
    }

    // The name of a resource: an identifier, a number, or a quoted name.
    void resourceName(std::string& name, int& id) {
        const Token& t = next();
        if (t.kind == Tok::number) {
            // The name keeps the spelling and the id the value: a resource written 0x10 is found
            // as "0x10" and also as "16".
            name = t.text;
            id = static_cast<int>(t.value);
        } else if (t.kind == Tok::ident || t.kind == Tok::string) {
            name = t.text;
            // A name without a define, or one in quotes, is no number; -1 keeps it out of look-ups
            // by id.
            id = (t.kind == Tok::ident && t.defined) ? *t.defined : -1;
        } else {
            // next() may have stepped past the end token. Without stepping back, fail() would read
            // beyond the list.
            --p_;
            fail("expected a resource name but found " + describe(t));
        }
    }

    void statement() {
        // STRINGTABLE and LANGUAGE have no name in front, so they must be tested before
        // resourceName() takes the first word as one.
        if (isWord("STRINGTABLE")) {
            ++p_;
            stringTable();
            return;
        }
        if (isWord("LANGUAGE")) {
            // The two numbers are read and dropped; resources of different languages all go into
            // the same lists.
            ++p_;
            intArg();
            comma();
            intArg();
            return;
        }
        std::string name;
        int id = -1;
        resourceName(name, id);
        if (cur().kind != Tok::ident) fail("expected a resource type after " + name + " but found " + describe(cur()));
        std::string type = next().text;
        while (cur().kind == Tok::ident && isMemoryOption(cur().text)) ++p_;
        if (type == "DIALOG" || type == "DIALOGEX") dialog(name, id, type == "DIALOGEX");
        else if (type == "MENU") menu(name, id);
        else if (type == "ACCELERATORS") accelerators(name, id);
        else if (type == "ICON" || type == "BITMAP" || type == "CURSOR")
            sc_.files.push_back({name, id, type, stringArg()});
        else fail("unsupported resource type " + type);
    }

    void stringTable() {
        while (cur().kind == Tok::ident && isMemoryOption(cur().text)) ++p_;
        begin();
        while (!isEnd()) {
            if (cur().kind == Tok::end) fail("STRINGTABLE not closed");
            int id = intArg();
            // The comma between id and text is optional.
            acceptComma();
            // An id that occurs again, in this table or a later one, replaces the earlier text.
            sc_.strings[id] = stringArg();
        }
        ++p_;
    }

    void dialog(const std::string& name, int id, bool extended) {
        DialogTemplate d;
        d.name = name;
        d.id = id;
        d.extended = extended;
        d.rect.x = intArg();
        comma();
        d.rect.y = intArg();
        comma();
        d.rect.width = intArg();
        comma();
        d.rect.height = intArg();
        // Read only to get past it; the value is not kept.
        if (extended && acceptComma()) intArg();  // help id
        // Without a STYLE line a dialog is a popup with border and system menu.
        StyleValue st{0x80000000u | 0x00800000u | 0x00080000u, 0};
        bool hasCaption = false;
        while (!isBegin()) {
            if (cur().kind != Tok::ident) fail("expected BEGIN but found " + describe(cur()));
            std::string w = next().text;
            if (w == "STYLE") {
                // Replaces the default bits as a whole: a STYLE line has to name all the bits it
                // wants, border and system menu included.
                st = style();
            } else if (w == "EXSTYLE") {
                d.exStyle = style().apply(0);
            } else if (w == "CAPTION") {
                d.caption = stringArg();
                hasCaption = true;
            } else if (w == "FONT") {
                d.fontSize = intArg();
                comma();
                d.fontName = stringArg();
                while (acceptComma()) intArg();  // weight, italic, character set
            } else if (w == "MENU" || w == "CLASS") {
                // The name of the menu or class is read to stay in step and then dropped.
                std::string n;
                int i;
                resourceName(n, i);
            } else if (w == "LANGUAGE") {
                intArg();
                comma();
                intArg();
            } else if (w == "CHARACTERISTICS" || w == "VERSION") {
                intArg();
            } else {
                --p_;
                fail("unsupported dialog statement " + w);
            }
        }
        // Worked out after the last header line. The caption and font bits are added later still,
        // so neither a STYLE line below CAPTION nor a NOT can remove them.
        d.style = st.apply(0);
        if (hasCaption) d.style |= 0x00C00000u;       // CAPTION implies WS_CAPTION
        if (!d.fontName.empty()) d.style |= 0x0040u;  // DS_SETFONT
        ++p_;
        while (!isEnd()) {
            if (cur().kind == Tok::end) fail("dialog " + name + " not closed");
            d.controls.push_back(control(extended));
        }
        ++p_;
        sc_.dialogs.push_back(std::move(d));
    }

    // Needs the class name in the spelling that canonicalClass() returns, since it compares
    // exactly. Unknown classes become custom.
    static ControlKind kindOf(const std::string& cls, std::uint32_t style) {
        if (cls == "Edit") return ControlKind::edit;
        if (cls == "ListBox") return ControlKind::listBox;
        if (cls == "ComboBox") return ControlKind::comboBox;
        if (cls == "ScrollBar") return ControlKind::scrollBar;
        if (cls == "Static") return (style & 0x1F) == 0x03 ? ControlKind::icon : ControlKind::text;
        if (cls == "Button") {
            // Only the low four bits select the button type: style 0x50000009 gives 9, a radio
            // button. Values without a case of their own count as push buttons.
            switch (style & 0x0F) {
            case 0x0:
            case 0x1:
            case 0x8:
            case 0xB: return ControlKind::pushButton;
            case 0x2:
            case 0x3:
            case 0x5:
            case 0x6: return ControlKind::checkBox;
            case 0x4:
            case 0x9: return ControlKind::radioButton;
            case 0x7: return ControlKind::groupBox;
            default: return ControlKind::pushButton;
            }
        }
        return ControlKind::custom;
    }

    // Gives a standard class its fixed spelling, so "BUTTON" becomes "Button". Other names stay as
    // written.
    static std::string canonicalClass(const std::string& cls) {
        static const char* const kClasses[] = {"Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar"};
        for (const char* c : kClasses)
            if (sameName(cls, c)) return c;
        return cls;
    }

    // Title text of a control: a quoted text, or a number or identifier (an
    // icon's resource name).
    std::string titleArg() {
        if (cur().kind == Tok::string) return next().text;
        // An identifier is returned as its name even when it has a define, so an ICON control
        // refers to its picture by the word in the script.
        if (cur().kind == Tok::number || cur().kind == Tok::ident) return next().text;
        fail("expected a control text but found " + describe(cur()));
    }

    void rectArgs(ControlTemplate& c, bool sizeOptional) {
        c.rect.x = intArg();
        comma();
        c.rect.y = intArg();
        // An ICON line may end after y. The size then keeps the values that the ControlTemplate
        // started with. Once a comma follows, both width and height are required.
        if (sizeOptional && !isPunct(",")) return;
        comma();
        c.rect.width = intArg();
        comma();
        c.rect.height = intArg();
    }

    // The optional fields go by position: style, then extended style, then, in a DIALOGEX only, a
    // help id that is dropped. With no style given the defaults apply unchanged, and a NOT can
    // switch a default bit off.
    void trailingStyles(ControlTemplate& c, bool extended, std::uint32_t defaults) {
        StyleValue st;
        if (acceptComma()) {
            st = style();
            if (acceptComma()) {
                c.exStyle = style().apply(0);
                if (extended && acceptComma()) intArg();  // help id
            }
        }
        c.style = st.apply(defaults);
    }

    ControlTemplate control(bool extended) {
        if (cur().kind != Tok::ident) fail("expected a control statement but found " + describe(cur()));
        ControlTemplate c;
        c.keyword = next().text;
        const std::string& k = c.keyword;
        // Each control starts with these bits, so NOT WS_VISIBLE has something to clear.
        constexpr std::uint32_t childVisible = 0x40000000u | 0x10000000u;
        if (k == "CONTROL") {
            c.text = titleArg();
            comma();
            idArg(c.name, c.id);
            comma();
            // The class may be a quoted text or a bare word. The empty text after fail() is never
            // reached, as fail() throws; it gives the two arms a common type.
            c.windowClass = canonicalClass(cur().kind == Tok::string || cur().kind == Tok::ident
                                               ? next().text
                                               : (fail("expected a window class but found " + describe(cur())), ""));
            comma();
            // In a CONTROL line the style comes before the rectangle, unlike in the other
            // statements, so it is held here until the defaults are applied.
            StyleValue st = style();
            comma();
            rectArgs(c, false);
            if (acceptComma()) {
                c.exStyle = style().apply(0);
                if (extended && acceptComma()) intArg();
            }
            c.style = st.apply(childVisible);
        } else if (k == "EDITTEXT" || k == "LISTBOX" || k == "COMBOBOX" || k == "SCROLLBAR") {
            // These statements have no text field: the id comes first.
            idArg(c.name, c.id);
            comma();
            rectArgs(c, false);
            trailingStyles(c, extended, childVisible | keywordDefaultStyle(k));
            c.windowClass = k == "EDITTEXT"   ? "Edit"
                            : k == "LISTBOX"  ? "ListBox"
                            : k == "COMBOBOX" ? "ComboBox"
                                              : "ScrollBar";
        } else if (k == "LTEXT" || k == "RTEXT" || k == "CTEXT" || k == "PUSHBUTTON" || k == "DEFPUSHBUTTON" ||
                   k == "GROUPBOX" || k == "CHECKBOX" || k == "AUTOCHECKBOX" || k == "RADIOBUTTON" ||
                   k == "AUTORADIOBUTTON" || k == "STATE3" || k == "AUTO3STATE" || k == "ICON") {
            c.text = titleArg();
            comma();
            idArg(c.name, c.id);
            comma();
            rectArgs(c, k == "ICON");
            trailingStyles(c, extended, childVisible | keywordDefaultStyle(k));
            c.windowClass = (k == "LTEXT" || k == "RTEXT" || k == "CTEXT" || k == "ICON") ? "Static" : "Button";
        } else {
            --p_;
            fail("unsupported control statement " + k);
        }
        // Done last, because the kind depends on the final style, after defaults, written bits and
        // NOT have been combined.
        c.kind = kindOf(c.windowClass, c.style);
        return c;
    }

    void menu(const std::string& name, int id) {
        MenuTemplate m;
        m.name = name;
        m.id = id;
        // Only the opening is taken here; menuItems() reads up to the matching END and steps over
        // it.
        begin();
        menuItems(m.items, name);
        sc_.menus.push_back(std::move(m));
    }

    void menuOptions(MenuItem& item, bool popup) {
        for (;;) {
            acceptComma();
            // Returns without consuming, so the next MENUITEM, POPUP or BEGIN is still there for
            // the caller. A bare number is accepted for a popup only, as its id.
            if (cur().kind != Tok::ident && !(popup && cur().kind == Tok::number)) return;
            const std::string& w = cur().text;
            if (w == "GRAYED" || w == "INACTIVE") {
                item.grayed = true;
            } else if (w == "CHECKED") {
                item.checked = true;
            } else if (w == "MENUBARBREAK" || w == "MENUBREAK" || w == "HELP") {
            } else if (popup && (cur().kind == Tok::number || cur().defined)) {
                // Our scripts may give a popup an id, so that its hyperlabel can
                // be registered like an item's.
                idArg(item.name, item.id);
                // idArg() has already moved past the id, so the step at the end of the loop must
                // be skipped.
                continue;
            } else {
                return;
            }
            ++p_;
        }
    }

    // Expects the opening BEGIN to be consumed already and consumes the closing END itself. For a
    // popup it calls itself on the popup's own list.
    void menuItems(std::vector<MenuItem>& items, const std::string& menuName) {
        while (!isEnd()) {
            if (cur().kind == Tok::end) fail("menu " + menuName + " not closed");
            MenuItem item;
            if (isWord("MENUITEM")) {
                ++p_;
                if (isWord("SEPARATOR")) {
                    ++p_;
                    item.separator = true;
                } else {
                    item.text = stringArg();
                    comma();
                    idArg(item.name, item.id);
                    menuOptions(item, false);
                }
            } else if (isWord("POPUP")) {
                ++p_;
                item.popup = true;
                item.text = stringArg();
                menuOptions(item, true);
                begin();
                // Lives until the popup's items are read, so the count falls again before the next
                // entry of this level.
                Nesting nest(*this);
                menuItems(item.items, menuName);
            } else {
                fail("expected MENUITEM or POPUP but found " + describe(cur()));
            }
            items.push_back(std::move(item));
        }
        ++p_;
    }

    void accelerators(const std::string& name, int id) {
        AcceleratorTable table;
        table.name = name;
        table.id = id;
        begin();
        while (!isEnd()) {
            if (cur().kind == Tok::end) fail("accelerators " + name + " not closed");
            Accelerator a;
            std::string keyText;
            bool fromText = false;
            if (cur().kind == Tok::string) {
                keyText = next().text;
                fromText = true;
                if (keyText.size() == 2 && keyText[0] == '^') {
                    // "^c" becomes 'C', and 67 - 64 gives code 3. The range '@' to '_' maps to 0
                    // to 31, the ASCII control characters.
                    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(keyText[1])));
                    if (ch < '@' || ch > '_') fail("bad control key \"" + keyText + "\"");
                    a.code = ch - '@';
                } else if (keyText.size() == 1) {
                    // Without the cast a byte above 0x7F could give a negative code.
                    a.code = static_cast<unsigned char>(keyText[0]);
                } else {
                    fail("bad accelerator key \"" + keyText + "\"");
                }
            } else {
                a.code = intArg();
            }
            comma();
            idArg(a.commandName, a.command);
            // Whether the key is virtual is known only after this loop, so the letter is adjusted
            // below it: "c" with VIRTKEY gets code 67, without it stays 99. If both VIRTKEY and
            // ASCII are given, the later one counts.
            while (acceptComma()) {
                if (cur().kind != Tok::ident) fail("expected an accelerator option but found " + describe(cur()));
                std::string w = next().text;
                if (w == "VIRTKEY") a.virtualKey = true;
                else if (w == "ASCII") a.virtualKey = false;
                else if (w == "ALT") a.alt = true;
                else if (w == "SHIFT") a.shift = true;
                else if (w == "CONTROL") a.control = true;
                else if (w == "NOINVERT") {
                } else {
                    --p_;
                    fail("unsupported accelerator option " + w);
                }
            }
            // A letter given as text with VIRTKEY names the key, in upper case.
            if (fromText && a.virtualKey && keyText.size() == 1)
                a.code = std::toupper(static_cast<unsigned char>(keyText[0]));
            table.entries.push_back(a);
        }
        ++p_;
        sc_.accelerators.push_back(std::move(table));
    }

    // Nesting of parentheses, signs and popups is bounded, so that no script
    // can exhaust the stack.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p) {
            // If this throws, the destructor does not run and depth_ stays raised. That does no
            // harm, since the error ends the parse.
            if (++parser.depth_ > kMaxDepth) parser.fail("nested too deeply");
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };
    static constexpr int kMaxDepth = 200;

    std::vector<Token> t_;
    std::size_t p_ = 0;
    // One count for brackets, signs and popups together: inside 150 nested popups an expression
    // has 50 levels left.
    int depth_ = 0;
    Script& sc_;
};

template <class T>
const T* findByName(const std::vector<T>& list, std::string_view name) {
    // Names are tried over the whole list before any number, so a resource named "12" is found
    // ahead of an earlier one whose id is 12.
    for (const auto& x : list)
        if (sameName(x.name, name)) return &x;
    for (const auto& x : list)
        if (x.id >= 0 && std::to_string(x.id) == name) return &x;
    return nullptr;
}

}  // namespace

std::string_view kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::edit: return "edit";
    case ControlKind::text: return "text";
    case ControlKind::pushButton: return "pushbutton";
    case ControlKind::checkBox: return "checkbox";
    case ControlKind::radioButton: return "radiobutton";
    case ControlKind::groupBox: return "groupbox";
    case ControlKind::listBox: return "listbox";
    case ControlKind::comboBox: return "combobox";
    case ControlKind::icon: return "icon";
    case ControlKind::scrollBar: return "scrollbar";
    case ControlKind::custom: return "custom";
    }
    // Reached only by a value that is none of the enumerators.
    return "custom";
}

bool ControlTemplate::hasStyle(std::string_view styleName) const {
    // Extended styles live in a word of their own, and the name's prefix decides which word is
    // tested. Taking the first six characters is valid for shorter names too.
    if (styleName.substr(0, 6) == "WS_EX_") return styleHas(exStyle, styleName);
    return styleHas(style, styleName);
}

bool DialogTemplate::hasStyle(std::string_view styleName) const {
    if (styleName.substr(0, 6) == "WS_EX_") return styleHas(exStyle, styleName);
    return styleHas(style, styleName);
}

const ControlTemplate* DialogTemplate::control(std::string_view nameOrId) const {
    // Controls without a name are skipped, or an empty argument would match the first of them.
    // Negative ids are skipped in the second pass for a like reason.
    for (const auto& c : controls)
        if (!c.name.empty() && sameName(c.name, nameOrId)) return &c;
    for (const auto& c : controls)
        if (c.id >= 0 && std::to_string(c.id) == nameOrId) return &c;
    return nullptr;
}

std::string MenuItem::label() const {
    // A tab separates the label from the key hint: "Open\tCtrl+O" gives "Open" here and "Ctrl+O"
    // from accelerator(). Without a tab the whole text is the label.
    auto tab = text.find('\t');
    return tab == std::string::npos ? text : text.substr(0, tab);
}

std::string MenuItem::accelerator() const {
    auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

const MenuItem* MenuTemplate::item(std::string_view nameOrId) const {
    // Searches depth first in script order. Name and number are tested together on each item, so
    // the first item that matches either way wins. Separators are passed over, and an id of 0 is
    // not matched by number.
    std::function<const MenuItem*(const std::vector<MenuItem>&)> walk =
        [&](const std::vector<MenuItem>& list) -> const MenuItem* {
        for (const auto& i : list) {
            if (!i.separator &&
                ((!i.name.empty() && sameName(i.name, nameOrId)) || (i.id != 0 && std::to_string(i.id) == nameOrId)))
                return &i;
            // A popup is tested before its items, which are searched before the next entry of the
            // same level.
            if (auto* f = walk(i.items)) return f;
        }
        return nullptr;
    };
    return walk(items);
}

std::string Accelerator::keyText() const {
    std::string out;
    int key = code;
    bool ctrl = control;
    if (!virtualKey && key >= 1 && key <= 26) {  // ASCII control character: Ctrl and a letter
        ctrl = true;
        // Code 3 becomes 'A' + 3 - 1 = 'C', shown as "Ctrl+C".
        key = 'A' + key - 1;
    }
    if (ctrl) out += "Ctrl+";
    if (alt) out += "Alt+";
    if (shift) out += "Shift+";
    if (virtualKey) {
        auto n = virtualKeyName(key);
        out += n.empty() ? "0x" + std::to_string(key) : std::string(n);
    } else {
        // With Ctrl the letter is shown in upper case; without it the character appears as it was
        // given, since case matters there.
        out += static_cast<char>(ctrl ? std::toupper(key) : key);
    }
    return out;
}

const DialogTemplate* Script::dialog(std::string_view n) const { return findByName(dialogs, n); }
const MenuTemplate* Script::menu(std::string_view n) const { return findByName(menus, n); }
const AcceleratorTable* Script::acceleratorTable(std::string_view n) const { return findByName(accelerators, n); }

const FileResource* Script::file(std::string_view type, std::string_view n) const {
    // The type must match as well as the name, so an icon and a bitmap may share one. As in
    // findByName(), names come before numbers.
    for (const auto& f : files)
        if (sameName(f.type, type) && sameName(f.name, n)) return &f;
    for (const auto& f : files)
        if (sameName(f.type, type) && f.id >= 0 && std::to_string(f.id) == n) return &f;
    return nullptr;
}

std::optional<std::string> Script::string(int id) const {
    auto it = strings.find(id);
    // No value for an unknown id keeps it apart from a string that is present but empty.
    if (it == strings.end()) return std::nullopt;
    return it->second;
}

Script parse(std::string_view text, std::string_view scriptName) {
    Script script;
    script.name = kx::Upper(scriptName);
    Lexer lexer(text, script.name, script.defines);
    // The lexer finishes the whole text before the parser starts. Both refer to the local script,
    // which is returned only if neither has thrown.
    Parser parser(lexer.run(), script);
    parser.run();
    return script;
}

}  // namespace kx::res
