// DTOS/STOD and DTOC/CTOD: dates to text and back, in the fixed
// "YYYYMMDD" form and in the date format of the settings.
#include "platform/value/clipper.h"

#include <cstdio>

namespace kx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool isFormatLetter(char c) {
    c = upper(c);
    return c == 'Y' || c == 'M' || c == 'D';
}

// A year written with one or two digits falls in epoch .. epoch + 99; one
// written with more digits is taken as it stands ("0001" is the year 1).
int applyEpoch(int year, int digits, int epoch) {
    if (digits > 2) return year;
    year += (epoch / 100) * 100;
    if (year < epoch) year += 100;
    return year;
}

}  // namespace

std::string DToS(Date date) {
    if (date.empty()) return std::string(8, ' ');
    const Date::Ymd d = date.ymd();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

Date SToD(std::string_view text) {
    if (text.size() < 8) return {};
    int parts[3] = {0, 0, 0};
    static constexpr int kStart[3] = {0, 4, 6};
    static constexpr int kLength[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < kLength[p]; ++i) {
            const char c = text[std::size_t(kStart[p] + i)];
            if (!isDigit(c)) return {};
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    return Date::fromYmd(parts[0], parts[1], parts[2]);
}

std::string DToC(Date date, const DateSettings& settings) {
    const std::string& format = settings.format;
    const Date::Ymd d = date.ymd();
    std::string r;
    for (std::size_t i = 0; i < format.size();) {
        const char letter = upper(format[i]);
        if (!isFormatLetter(letter)) {
            r += format[i++];
            continue;
        }
        std::size_t run = 0;
        while (i < format.size() && upper(format[i]) == letter) ++i, ++run;
        if (date.empty()) {
            r.append(run, ' ');
            continue;
        }
        const int value = letter == 'Y' ? d.year : letter == 'M' ? d.month : d.day;
        // The last `run` digits of the value, zero-filled.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d", value);
        std::string digits = buf;
        if (digits.size() >= run) r += digits.substr(digits.size() - run);
        else r += std::string(run - digits.size(), '0') + digits;
    }
    return r;
}

Date CToD(std::string_view text, const DateSettings& settings) {
    // The order of year, month and day as the format names them.
    char order[3] = {0, 0, 0};
    int found = 0;
    for (const char c : settings.format) {
        const char letter = upper(c);
        if (!isFormatLetter(letter)) continue;
        bool seen = false;
        for (int k = 0; k < found; ++k) seen = seen || order[k] == letter;
        if (!seen && found < 3) order[found++] = letter;
    }
    if (found < 3) return {};
    // The text's digit groups, separated by any character but a digit or a
    // blank; blanks are ignored, so "  /  /  " is the empty date.
    long long groups[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int group = 0;
    for (const char c : text) {
        if (isDigit(c)) {
            if (group > 2) break;
            if (groups[group] < 100000) groups[group] = groups[group] * 10 + (c - '0');
            ++digits[group];
        } else if (c != ' ') {
            ++group;
        }
    }
    int year = 0, month = 0, day = 0, yearDigits = 0;
    for (int k = 0; k < 3; ++k) {
        if (digits[k] == 0) return {};
        const int v = int(groups[k]);
        if (order[k] == 'Y') year = v, yearDigits = digits[k];
        else if (order[k] == 'M') month = v;
        else day = v;
    }
    return Date::fromYmd(applyEpoch(year, yearDigits, settings.epoch), month, day);
}

}  // namespace kx
