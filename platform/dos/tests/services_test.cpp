// Tones, the clock, free disk space, free handles and the program's directory.
#include "platform/dos/clock.h"
#include "platform/dos/disk.h"
#include "platform/dos/tone.h"

#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

namespace kx::dos {
namespace {

using kxtest::DosTest;

// Halves round away from zero, so 0.3 becomes 0 while 0.5 becomes 1. A tone whose duration rounds
// to 0 is still reported.
TEST(DosTone, RecordedInWholeUnits) {
    std::vector<ToneEvent> heard;
    setToneObserver([&](const ToneEvent& e) { heard.push_back(e); });
    // The fatal stop's five tones.
    struct Case {
        double hz, duration;
        int whole;
    } cases[] = {{200, 0.1, 0}, {300, 0.3, 0}, {400, 0.5, 1}, {500, 0.7, 1}, {600, 1, 1}, {440.6, 18, 18}};
    for (const auto& c : cases) tone(c.hz, c.duration);
    ASSERT_EQ(heard.size(), std::size(cases));
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].duration, cases[i].whole) << i;
    // The frequency is rounded the same way: 440.6 gives 441.
    EXPECT_EQ(heard[5].frequency, 441);
    setToneObserver(nullptr);
    tone(100, 1);  // nobody listens: nothing happens
    EXPECT_EQ(heard.size(), std::size(cases));
}

TEST(DosClock, InjectedReading) {
    // The last field counts hundredths of a second: 9 and 42 make 9.42 seconds, which timeOfDay
    // drops and secondsSinceMidnight keeps.
    setClock([] { return ClockReading{1994, 3, 7, 13, 5, 9, 42}; });
    EXPECT_EQ(today(), kx::Date::fromYmd(1994, 3, 7));
    EXPECT_EQ(timeOfDay(), "13:05:09");
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 13 * 3600 + 5 * 60 + 9.42);
    setClock(nullptr);
    ClockReading now = clockNow();
    // The injected year was 1994, so a year from 2020 on shows that the real clock is back.
    EXPECT_GE(now.year, 2020);
    EXPECT_FALSE(today().empty());
}

TEST_F(DosTest, DiskFreeOfADrive) {
    // Drives are numbered from A as 1, which makes T 20 and Z 26; 27 and -1 name no drive and give
    // no value.
    EXPECT_TRUE(diskFree(20));   // T:, the scratch directory on the host
    EXPECT_FALSE(diskFree(17));  // Q: is not mapped
    EXPECT_FALSE(diskFree(27));
    EXPECT_FALSE(diskFree(-1));
    std::vector<char> asked;
    setDiskFreeSource([&](char letter) -> std::optional<std::uint64_t> {
        asked.push_back(letter);
        return 299999;
    });
    EXPECT_EQ(diskFree(0), 299999u);  // the current drive, C:
    EXPECT_EQ(diskFree(20), 299999u);
    // The source is asked by letter, with 0 already resolved to the current drive.
    EXPECT_EQ(asked, (std::vector<char>{'C', 'T'}));
    setDiskFreeSource([](char) -> std::optional<std::uint64_t> { return 5'000'000'000ull; });
    EXPECT_EQ(diskFree(3), 5'000'000'000ull);  // beyond 32 bits
    setDiskFreeSource(nullptr);
}

TEST_F(DosTest, FreeFileHandles) {
    // The argument caps the answer, since the limit of 255 set by the fixture leaves more than 10
    // free.
    EXPECT_EQ(freeFileHandles(10), 10);
    // Set relative to the handles already open, so that exactly 99 remain whatever their number.
    setFileHandleLimit(openHandleCount() + 99);
    EXPECT_EQ(freeFileHandles(), 99);
    Handle h = fileOpen("NUL");
    // Even the NUL device takes up a handle.
    EXPECT_EQ(freeFileHandles(), 98);
    fileClose(h);
    setFileHandleLimit(0);
    EXPECT_EQ(freeFileHandles(), 0);
}

TEST_F(DosTest, ProgramDirectory) {
    std::string dir = programDirectory();
    ASSERT_GE(dir.size(), 3u);
    EXPECT_EQ(dir.substr(1, 2), ":\\");
    EXPECT_EQ(dir.back(), '\\');
    EXPECT_TRUE(toHostPath(dir));
    setProgramDirectory("T:\\KORVEX");
    EXPECT_EQ(programDirectory(), "T:\\KORVEX\\");
    // An empty setting brings back the directory found at the start, and keeps the override from
    // reaching later tests.
    setProgramDirectory("");
    EXPECT_EQ(programDirectory(), dir);
}

}  // namespace
}  // namespace kx::dos
