// STR(), STRZERO() and VAL(): numbers to text and back.
//
// Rounding is half away from zero on the decimal value a person wrote, not
// on its binary neighbour: 2.675 and 1.005 round up as they read. The
// number is first written as the shortest decimal that reads back as the
// same double, and that decimal text is rounded digit by digit.
#include "platform/value/clipper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace {

constexpr int kDefaultWidth = 10;

// |value| rounded to `decimals` decimals, as text with the decimal point in
// place ("3.14", "0.50", "12"). Sets negative when the rounded value is
// below zero: a value that rounds to zero gets no sign.
std::string roundedDigits(double value, int decimals, bool& negative) {
    // The shortest fixed-point text of a double is at most 309 integer
    // digits or 324 decimals long.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string text(buf, res.ptr);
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
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return std::string(std::size_t(width), '*');
    // A number whose decimals do not fit loses decimals before it overflows:
    // only a width too small for the integer part gives asterisks.
    // At least one integer digit and the point must fit beside decimals.
    for (int d = std::max(0, std::min(decimals, width - 2)); d >= 0; --d) {
        bool negative = false;
        std::string text = roundedDigits(value, d, negative);
        if (negative) text.insert(0, 1, '-');
        if (text.size() <= std::size_t(width))
            return std::string(std::size_t(width) - text.size(), ' ') + text;
    }
    return std::string(std::size_t(width), '*');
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
std::string StrZero(double value, int width, int decimals) {
    return zeroFilled(Str(value, width, decimals));
}

Number Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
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
    // The width: the text's whole length, as the run time keeps it, but at
    // least what the number needs (sign, integer digits, point, decimals).
    const int needed = int(negative) + std::max(intDigits, 1) + (decimals > 0 ? decimals + 1 : 0);
    const int width = std::max<int>(int(std::min<std::size_t>(text.size(), 1u << 16)), needed);
    return Number(value, width, decimals);
}

}  // namespace kx
