// Dates: day numbers, the calendar, DTOS/STOD and DTOC/CTOD with settings.
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Weekdays run from 1 for Sunday to 7 for Saturday. They follow from the day number as (day + 1) %
// 7 + 1: 2440588 + 1 leaves 4, so 1 January 1970 gets 5.
TEST(Date, DayNumbersAreJulianDayNumbers) {
    const struct {
        int y, m, d;
        std::int32_t day;
        int dow;
        // clang-format off
    } cases[] = {
        {2000, 1, 1, 2451545, 7},  // a Saturday
        {1970, 1, 1, 2440588, 5},  // a Thursday
        {1, 1, 1, 1721426, 2},     // a Monday
        {9999, 12, 31, 5373484, 6},
        {1900, 3, 1, 2415080, 5},
        {2026, 12, 26, 2461401, 7},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each row is checked in both directions, since an error that fromYmd() and ymd() share
        // would cancel out in a round trip but not against a fixed day number.
        const Date date = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(date.dayNumber(), c.day) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(date.dow(), c.dow) << c.y << '-' << c.m << '-' << c.d;
        const Date::Ymd back = Date::fromDayNumber(c.day).ymd();
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
}

TEST(Date, RoundTripsEveryDayOfFourCenturies) {
    const Date first = Date::fromYmd(1900, 1, 1);
    // 146097 is the length of 400 Gregorian years, 400 * 365 days plus 97 leap days. The run
    // therefore meets both 1900, which has no 29 February, and 2000, which has one.
    for (int n = 0; n < 146097; ++n) {
        const Date d = first.plusDays(n);
        const Date::Ymd ymd = d.ymd();
        // ASSERT stops at the first bad day; EXPECT could print a failure for every day after it.
        ASSERT_EQ(Date::fromYmd(ymd.year, ymd.month, ymd.day), d) << n;
    }
}

TEST(Date, ImpossibleDatesAreEmpty) {
    const struct {
        int y, m, d;
        bool valid;
        // clang-format off
    } cases[] = {
        {2000, 2, 29, true}, {2001, 2, 29, false}, {1900, 2, 29, false}, {2024, 4, 31, false},
        {2024, 13, 1, false}, {2024, 0, 1, false}, {2024, 1, 0, false}, {0, 1, 1, false},
        {10000, 1, 1, false}, {2024, 12, 31, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Date::validYmd(c.y, c.m, c.d), c.valid) << c.y << '-' << c.m << '-' << c.d;
        // An impossible date must not roll over into the next month: 31 April 2024 is empty, not 1
        // May.
        EXPECT_EQ(Date::fromYmd(c.y, c.m, c.d).empty(), !c.valid);
    }
}

TEST(Date, EmptyDateAndArithmetic) {
    const Date empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.year(), 0);
    EXPECT_EQ(empty.dow(), 0);
    // An empty date has no day to count from, so it stays empty whatever is added.
    EXPECT_TRUE(empty.plusDays(5).empty());
    // Empty sorts before the first valid date, 1 January of year 1.
    EXPECT_LT(empty, Date::fromYmd(1, 1, 1));
    const Date d = Date::fromYmd(2024, 2, 28);
    EXPECT_EQ(d.plusDays(1), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(d.plusDays(2), Date::fromYmd(2024, 3, 1));
    // 28 days back from 28 February is 31 January, and 31 more is 31 December.
    EXPECT_EQ(d.plusDays(-59), Date::fromYmd(2023, 12, 31));
    EXPECT_EQ(Date::fromYmd(2024, 3, 1).daysSince(d), 2);
    // Leaving the range gives the empty date. The date operators rely on this, because days()
    // holds a huge count at 1e10 and leaves the rest to plusDays().
    EXPECT_TRUE(Date::fromYmd(9999, 12, 31).plusDays(1).empty());
}

TEST(DToS, FixedEightCharacterForm) {
    EXPECT_EQ(DToS(Date::fromYmd(2024, 3, 5)), "20240305");
    // The year is filled with zeros to four digits, so the text always has eight characters and
    // sorts in date order.
    EXPECT_EQ(DToS(Date::fromYmd(33, 12, 1)), "00331201");
    EXPECT_EQ(DToS(Date()), "        ");
    const struct {
        const char* text;
        Date date;
    } cases[] = {
        {"20240305", Date::fromYmd(2024, 3, 5)},
        {"20240305xyz", Date::fromYmd(2024, 3, 5)},
        {"2024030", Date()},
        {"20241305", Date()},
        {"20230229", Date()},
        {"        ", Date()},
        {"2024 305", Date()},
        {"", Date()},
    };
    // SToD() reads the first eight characters and ignores what follows. Fewer than eight, a blank
    // among the digits or an impossible date gives the empty date.
    for (const auto& c : cases) EXPECT_EQ(SToD(c.text), c.date) << '"' << c.text << '"';
}

TEST(DToC, FormatsByTheDateSetting) {
    const Date d = Date::fromYmd(2024, 3, 5);
    const struct {
        const char* format;
        const char* text;
        const char* emptyText;
        // clang-format off
    } cases[] = {
        {"MM/DD/YY", "03/05/24", "  /  /  "},
        {"DD.MM.YYYY", "05.03.2024", "  .  .    "},
        {"YYYY-MM-DD", "2024-03-05", "    -  -  "},
        {"dd/mm/yy", "05/03/24", "  /  /  "},
        {"YY.MM.DD", "24.03.05", "  .  .  "},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(DToC(d, {c.format, 1900}), c.text) << c.format;
        // An empty date keeps the separators and shows blanks for the digits, so its text is as
        // wide as that of any other date.
        EXPECT_EQ(DToC(Date(), {c.format, 1900}), c.emptyText) << c.format;
    }
    EXPECT_EQ(DToC(d), "03/05/24");
}

TEST(CToD, ReadsByTheDateSettingAndEpoch) {
    const struct {
        const char* text;
        const char* format;
        int epoch;
        Date date;
    } cases[] = {
        {"03/05/24", "MM/DD/YY", 1900, Date::fromYmd(1924, 3, 5)},
        {"03/05/24", "MM/DD/YY", 1950, Date::fromYmd(2024, 3, 5)},
        {"03/05/99", "MM/DD/YY", 1950, Date::fromYmd(1999, 3, 5)},
        {"03/05/50", "MM/DD/YY", 1950, Date::fromYmd(1950, 3, 5)},
        {"03/05/49", "MM/DD/YY", 1950, Date::fromYmd(2049, 3, 5)},
        {"3/5/2024", "MM/DD/YY", 1900, Date::fromYmd(2024, 3, 5)},
        {"05.03.2024", "DD.MM.YYYY", 1900, Date::fromYmd(2024, 3, 5)},
        {"2024-03-05", "YYYY-MM-DD", 1900, Date::fromYmd(2024, 3, 5)},
        {" 3/ 5/24", "MM/DD/YY", 1900, Date::fromYmd(1924, 3, 5)},
        {"02/30/24", "MM/DD/YY", 1900, Date()},
        {"13/01/24", "MM/DD/YY", 1900, Date()},
        {"", "MM/DD/YY", 1900, Date()},
        {"  /  /  ", "MM/DD/YY", 1900, Date()},
        {"03/05", "MM/DD/YY", 1900, Date()},
        {"ab/cd/ef", "MM/DD/YY", 1900, Date()},
        {"03/05/24", "XX", 1900, Date()},
    };
    // A two-digit year falls in the hundred years that begin with the epoch: with 1950, 50 is 1950
    // and 49 is 2049. A year written with four digits stands as it is, even when the format says
    // YY.
    for (const auto& c : cases)
        EXPECT_EQ(CToD(c.text, {c.format, c.epoch}), c.date) << '"' << c.text << "\" " << c.format;
}

TEST(CToD, InvertsDToC) {
    const DateSettings settings{"DD/MM/YYYY", 1900};
    // Year 1 survives because the format writes it as 0001; as 01 it would be read by the epoch
    // and come back as 1901.
    for (const Date d : {Date::fromYmd(1, 1, 1), Date::fromYmd(1999, 12, 31), Date::fromYmd(2024, 2, 29)})
        EXPECT_EQ(CToD(DToC(d, settings), settings), d);
}

}  // namespace
}  // namespace kx
