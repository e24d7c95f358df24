// TRANSFORM(): values formatted through a picture.
//
// A picture is an optional function part ("@" and letters, ended by a blank)
// and a template. Supported functions: ! (upper case), B (numbers left
// justified), Z (zero as blanks), R (template literals inserted into text
// rather than laid over it), C and X (" CR" after positive, " DB" after
// negative numbers), E (European: day before month, "," and "." swapped in
// numbers), D (the date format). Others are ignored.
//
// Template characters: for text A N X 9 # L Y copy a character and ! copies
// it in upper case; for numbers 9 and # are digit positions, * and $ digit
// positions that show leading blanks as * or $, "." the decimal point and ","
// a thousands separator (shown only after a digit); for logicals L gives
// "T"/"F" and Y gives "Y"/"N". Any other character is a literal.
#include "platform/value/clipper.h"

#include <cmath>

namespace kx {

namespace {

struct Picture {
    std::string functions;  // upper case, without the "@"
    std::string_view tmpl;
    bool has(char f) const { return functions.find(f) != std::string::npos; }
};

Picture parse(std::string_view picture) {
    Picture p;
    if (!picture.empty() && picture[0] == '@') {
        std::size_t end = picture.find(' ');
        const std::string_view f = picture.substr(1, end == std::string_view::npos ? end : end - 1);
        p.functions = Upper(f);
        p.tmpl = end == std::string_view::npos ? std::string_view() : picture.substr(end + 1);
    } else {
        p.tmpl = picture;
    }
    return p;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string text(const std::string& value, const Picture& p) {
    const std::string v = p.has('!') ? Upper(value) : value;
    if (p.tmpl.empty()) return v;
    const bool insert = p.has('R');
    std::string r;
    std::size_t at = 0;
    for (const char t : p.tmpl) {
        const char tu = upper(t);
        const bool slot =
            tu == 'A' || tu == 'N' || tu == 'X' || tu == '9' || tu == '#' || tu == 'L' || tu == 'Y' || t == '!';
        if (slot) {
            const char c = at < v.size() ? v[at] : ' ';
            r += t == '!' ? upper(c) : c;
            ++at;
        } else {
            r += t;
            if (!insert) ++at;  // the literal takes the place of a character
        }
    }
    return r;
}

bool digitSlot(char t) { return t == '9' || t == '#' || t == '*' || t == '$'; }

std::string number(const Number& n, const Picture& p) {
    std::string r;
    if (p.tmpl.empty()) {
        r = Str(n);
    } else {
        // Width and decimals from the template's digit positions.
        int intSlots = 0, decSlots = 0;
        bool afterPoint = false;
        for (const char t : p.tmpl) {
            if (t == '.') afterPoint = true;
            else if (digitSlot(t)) (afterPoint ? decSlots : intSlots)++;
        }
        const std::string digits = Str(n.value, intSlots + (afterPoint ? decSlots + 1 : 0), afterPoint ? decSlots : 0);
        const bool overflow = !digits.empty() && digits[0] == '*';
        std::size_t at = 0;
        char fill = ' ';
        for (const char t : p.tmpl) {
            if (t == '*' || t == '$') fill = t;
            if (digitSlot(t) || (t == '.' && afterPoint)) {
                char c = at < digits.size() ? digits[at++] : ' ';
                if (overflow) c = '*';
                else if (c == ' ') c = fill;
                r += c;
            } else if (t == ',') {
                r += (!r.empty() && isDigit(r.back())) ? ',' : (overflow ? '*' : fill);
            } else {
                r += t;
            }
        }
    }
    if (p.has('E')) {
        for (char& c : r) c = c == '.' ? ',' : c == ',' ? '.' : c;
    }
    if (p.has('Z') && n.value == 0) r.assign(r.size(), ' ');
    if (p.has('B')) r = PadR(LTrim(r), int(r.size()));
    if (p.has('C') && n.value > 0) r += " CR";
    if (p.has('X') && n.value < 0) r += " DB";
    return r;
}

std::string date(Date d, const Picture& p, const DateSettings& settings) {
    if (!p.has('E')) return DToC(d, settings);
    // British order, keeping the year's length of the date format.
    const bool longYear = Upper(settings.format).find("YYYY") != std::string::npos;
    return DToC(d, {longYear ? "DD/MM/YYYY" : "DD/MM/YY", settings.epoch});
}

std::string logical(bool b, const Picture& p) {
    for (const char t : p.tmpl) {
        if (upper(t) == 'Y') return b ? "Y" : "N";
        if (upper(t) == 'L') break;
    }
    return b ? "T" : "F";
}

}  // namespace

std::string Transform(const Usual& value, std::string_view picture, const DateSettings& settings) {
    const Picture p = parse(picture);
    switch (value.type()) {
    case Type::Text: return text(value.text(), p);
    case Type::Number: return number(value.number(), p);
    case Type::Date: return date(value.date(), p, settings);
    case Type::Logical: return logical(value.logical(), p);
    default: return {};
    }
}

}  // namespace kx
