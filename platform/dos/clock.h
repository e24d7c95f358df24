// The clock of the run time: today's date and the time of day (Date(),
// Time(), Seconds()), from the host's local time unless a test fixes it.
#pragma once

#include "platform/value/date.h"

#include <functional>
#include <string>

namespace kx::dos {

struct ClockReading {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int hundredths = 0;
};

ClockReading clockNow();
// Date(), Time() ("hh:mm:ss") and Seconds() (seconds since midnight,
// to hundredths), each from a reading of its own.
kx::Date today();
std::string timeOfDay();
double secondsSinceMidnight();

// Replaces the clock (nullptr: the host's clock again).
void setClock(std::function<ClockReading()> source);

}  // namespace kx::dos
