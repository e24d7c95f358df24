// STR(), STRZERO() and VAL(): numbers to text and back.
//
// Rounding is half away from zero on the decimal value a person wrote, not
// on its binary neighbour: 2.675 rounds to 2.68. The number is scaled by
// 10^(decimals+1) first, which absorbs the representation error of short
// decimal literals, and only then rounded on the last decimal.
#include "platform/value/clipper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <cstdio>

namespace kx {

namespace {

constexpr int kDefaultWidth = 10;
// Beyond this magnitude a double holds no fraction worth rounding.
constexpr double kExactLimit = 9e15;

// The digits of |value| rounded to `decimals` decimals, with the decimal
// point in place ("3.14", "0.50", "12"). Sets negative when the rounded
// value is below zero (a value that rounds to zero gets no sign).
std::string roundedDigits(double value, int decimals, bool& negative) {
    const double magnitude = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    const double tenfold = magnitude * scale * 10.0;
    // Room for the largest double's 309 integer digits and the decimals.
    std::vector<char> buf(std::size_t(decimals) + 340);
    if (tenfold < kExactLimit) {
        const double units = std::floor((tenfold + 5.0) / 10.0);
        negative = value < 0 && units > 0;
        std::snprintf(buf.data(), buf.size(), "%.0f", units);
        std::string digits = buf.data();
        if (decimals > 0) {
            if (digits.size() < std::size_t(decimals) + 1)
                digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
            digits.insert(digits.size() - std::size_t(decimals), 1, '.');
        }
        return digits;
    }
    negative = value < 0;
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals, magnitude);
    return buf.data();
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
