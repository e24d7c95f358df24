// Day numbers <-> calendar dates (proleptic Gregorian calendar, the
// astronomical Julian day number as the day count).
#include "platform/value/date.h"

namespace kx {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The last day number a Date can hold: 31 December 9999.
constexpr std::int32_t kLastDay = 5373484;

}  // namespace

bool Date::validYmd(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

Date Date::fromDayNumber(std::int32_t day) {
    Date d;
    d.day_ = (day > 0 && day <= kLastDay) ? day : 0;
    return d;
}

Date Date::fromYmd(int year, int month, int day) {
    if (!validYmd(year, month, day)) return {};
    // Fliegel and Van Flandern's formula, in integer arithmetic.
    const long a = (14 - month) / 12;
    const long y = year + 4800 - a;
    const long m = month + 12 * a - 3;
    Date d;
    d.day_ = std::int32_t(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
    return d;
}

Date::Ymd Date::ymd() const {
    if (empty()) return {};
    const long a = day_ + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    Ymd r;
    r.day = int(e - (153 * m + 2) / 5 + 1);
    r.month = int(m + 3 - 12 * (m / 10));
    r.year = int(100 * b + d - 4800 + m / 10);
    return r;
}

int Date::dow() const {
    if (empty()) return 0;
    // Day number 0 fell on a Monday; DOW() counts Sunday as 1.
    return int((day_ + 1) % 7) + 1;
}

Date Date::plusDays(std::int64_t days) const {
    if (empty()) return {};
    const std::int64_t n = std::int64_t(day_) + days;
    if (n < 1 || n > kLastDay) return {};
    return fromDayNumber(std::int32_t(n));
}

}  // namespace kx
