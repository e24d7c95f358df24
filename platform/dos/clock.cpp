// The injectable clock.
#include "platform/dos/clock.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace kx::dos {
namespace {

// Guards clock_source only. Readers copy the function under the lock and call it after release, so
// a source may itself call set_clock() without deadlock.
std::mutex clock_mutex;
std::function<ClockReading()> clock_source;

ClockReading host_clock() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm local {};
    time_t t = tv.tv_sec;
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0. Microseconds become hundredths by truncation:
    // 987654 gives 98.
    return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min,         local.tm_sec,     int(tv.tv_usec / 10000)};
}

}  // namespace

ClockReading clock_now() {
    std::function<ClockReading()> source;
    {
        std::lock_guard lock(clock_mutex);
        source = clock_source;
    }
    return source ? source() : host_clock();
}

kx::Date today() {
    ClockReading r = clock_now();
    return kx::Date::fromYmd(r.year, r.month, r.day);
}

std::string time_of_day() {
    ClockReading r = clock_now();
    char text[16];
    // The remainders hold each field to three characters at most, sign included, so the text fits
    // whatever a replaced clock returns.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", r.hour % 100, r.minute % 100, r.second % 100);
    return text;
}

double seconds_since_midnight() {
    ClockReading r = clock_now();
    // 01:02:03 and 50 hundredths gives 3600 + 120 + 3 + 0.5 = 3723.5.
    return r.hour * 3600.0 + r.minute * 60.0 + r.second + r.hundredths / 100.0;
}

void set_clock(std::function<ClockReading()> source) {
    std::lock_guard lock(clock_mutex);
    clock_source = std::move(source);
}

}  // namespace kx::dos
