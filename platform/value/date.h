// Dates as the xBase run time keeps them: a day number (the astronomical
// Julian day number, so that date arithmetic is plain integer arithmetic)
// with 0 standing for the empty date "  /  /  ".
#pragma once

#include <compare>
#include <cstdint>

namespace kx {

class Date {
public:
    struct Ymd {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    // The empty date.
    constexpr Date() = default;

    // The date of a day number; 0 (or any number below 1) is the empty date.
    static Date fromDayNumber(std::int32_t day);
    // The date of a year, month and day; an impossible date (month 13,
    // 30 February, year 0 or beyond 9999) gives the empty date.
    static Date fromYmd(int year, int month, int day);
    static bool validYmd(int year, int month, int day);

    bool empty() const { return day_ <= 0; }
    std::int32_t dayNumber() const { return day_; }

    // Year, month and day; all three are 0 for the empty date.
    Ymd ymd() const;
    int year() const { return ymd().year; }
    int month() const { return ymd().month; }
    int day() const { return ymd().day; }
    // Day of the week as DOW() counts: 1 = Sunday ... 7 = Saturday, 0 when empty.
    int dow() const;

    // Date arithmetic: adding days to the empty date keeps it empty.
    Date plusDays(std::int64_t days) const;
    // Days from other to this; empty dates count as day 0.
    std::int64_t daysSince(Date other) const { return std::int64_t(day_) - other.day_; }

    friend auto operator<=>(Date, Date) = default;
    friend bool operator==(Date, Date) = default;

private:
    std::int32_t day_ = 0;
};

}  // namespace kx
