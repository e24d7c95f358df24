// STR(), STRZERO() and VAL(): numbers to text and back.
//
// The run time keeps 16 significant digits: a number is first rounded to
// 16 significant digits (which also absorbs the binary representation
// error of decimal values: 2.675 and 1.005 are 2.675 and 1.005 again), and
// that decimal text is then rounded half away from zero to the decimals
// asked for.
#include "platform/value/clipper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace {

constexpr int kDefaultWidth = 10;
constexpr int kSignificantDigits = 16;

// |value| in fixed notation, rounded to 16 significant digits: "2.675",
// "120", "0.0005".
std::string significant(double magnitude) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view sci(buf, std::size_t(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (const char c : sci.substr(0, e))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    if (exponent < 0) return "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t intLen = std::size_t(exponent) + 1;
    if (digits.size() <= intLen) return digits + std::string(intLen - digits.size(), '0');
    return digits.substr(0, intLen) + "." + digits.substr(intLen);
}

// |value| rounded to `decimals` decimals, as text with the decimal point in
// place ("3.14", "0.50", "12"). Sets negative when the rounded value is
// below zero: a value that rounds to zero gets no sign.
std::string roundedDigits(double value, int decimals, bool& negative) {
    std::string text = significant(std::fabs(value));
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    // Enough decimals to cut at `decimals`, plus the one that decides.
    const std::size_t want = point + 1 + std::size_t(decimals);
    if (text.size() < want + 1) text.resize(want + 1, '0');
    const bool up = text[want] >= '5';
    text.resize(want);
    if (up) {
        std::size_t k = text.size();
        while (k-- > 0) {
            if (text[k] == '.') continue;
            if (text[k] == '9') {
                text[k] = '0';
                continue;
            }
            ++text[k];
            break;
        }
        if (k == std::string::npos) text.insert(0, 1, '1');  // 9.99 -> 10.00
    }
    if (decimals == 0) text.pop_back();  // the point
    negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    return text;
}

}  // namespace

std::string Str(double value, int width, int decimals) {
    if (width < 1) width = kDefaultWidth;
    // Decimals need room for a digit and the point; a width of 1 has none.
    if (decimals < 0 || width == 1) decimals = 0;
    if (!std::isfinite(value)) return std::string(std::size_t(width), '*');
    bool negative = false;
    std::string text = roundedDigits(value, decimals, negative);
    if (negative) text.insert(0, 1, '-');
    if (text.size() > std::size_t(width)) return std::string(std::size_t(width), '*');
    return std::string(std::size_t(width) - text.size(), ' ') + text;
}

std::string Str(double value, int width) { return Str(value, width, 0); }

std::string Str(const Number& n) {
    int width = n.width;
    if (width < 1) width = Number::literal(n.value, n.decimals).width;
    return Str(n.value, width, n.decimals);
}

namespace {

// STRZERO is STR with zeros for the leading blanks; a sign moves in front
// of them.
std::string zeroFilled(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == 0 || first == std::string::npos || text[first] == '*') return text;
    if (text[first] == '-') {
        text[first] = '0';
        text[0] = '-';
        for (std::size_t i = 1; i < first; ++i) text[i] = '0';
    } else {
        for (std::size_t i = 0; i < first; ++i) text[i] = '0';
    }
    return text;
}

}  // namespace

std::string StrZero(const Number& n) { return zeroFilled(Str(n)); }
std::string StrZero(double value, int width) { return zeroFilled(Str(value, width)); }
std::string StrZero(double value, int width, int decimals) { return zeroFilled(Str(value, width, decimals)); }

Number Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    // The number as written, cut at the first character that cannot
    // continue it; strtod of that gives the nearest double.
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    int intDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number += text[i++];
        ++intDigits;
    }
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            number += text[i++];
            ++decimals;
        }
    }
    double value = (intDigits + decimals > 0) ? std::strtod(number.c_str(), nullptr) : 0.0;
    if (value == 0) value = 0;  // no negative zero
    const bool negative = value < 0;
    // The width, as the run time gives it: a whole number is as wide as the
    // text, a number with decimals as its integer digits, the point and the
    // decimals; more than ten integer digits give the width of a computed
    // number. It is never less than the number needs, sign included, so a
    // Val() result always shows in full.
    int intWidth;
    if (intDigits > 10) intWidth = Number::intWidth(value);
    else if (decimals == 0) intWidth = int(std::min<std::size_t>(text.size(), 1u << 16));
    else intWidth = std::max(intDigits, 1);
    const int needed = int(negative) + std::max(intDigits, 1) + (decimals > 0 ? decimals + 1 : 0);
    const int width = std::max(intWidth + (decimals > 0 ? decimals + 1 : 0), needed);
    return Number(value, width, decimals);
}

}  // namespace kx
