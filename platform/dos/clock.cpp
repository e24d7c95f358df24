// The injectable clock.
#include "platform/dos/clock.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace kx::dos {
namespace {

std::mutex clockMutex;
std::function<ClockReading()> clockSource;

ClockReading hostClock() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm local {};
    time_t t = tv.tv_sec;
    localtime_r(&t, &local);
    return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,          local.tm_hour,
                        local.tm_min,         local.tm_sec,     int(tv.tv_usec / 10000)};
}

}  // namespace

ClockReading clockNow() {
    std::function<ClockReading()> source;
    {
        std::lock_guard lock(clockMutex);
        source = clockSource;
    }
    return source ? source() : hostClock();
}

kx::Date today() {
    ClockReading r = clockNow();
    return kx::Date::fromYmd(r.year, r.month, r.day);
}

std::string timeOfDay() {
    ClockReading r = clockNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", r.hour % 100, r.minute % 100, r.second % 100);
    return text;
}

double secondsSinceMidnight() {
    ClockReading r = clockNow();
    return r.hour * 3600.0 + r.minute * 60.0 + r.second + r.hundredths / 100.0;
}

void setClock(std::function<ClockReading()> source) {
    std::lock_guard lock(clockMutex);
    clockSource = std::move(source);
}

}  // namespace kx::dos
