// Tones: turned into whole units and handed to the observer.
#include "platform/dos/tone.h"

#include <cmath>
#include <mutex>

namespace kx::dos {
namespace {

std::mutex toneMutex;
std::function<void(const ToneEvent&)> toneObserver;

int whole(double value) {
    if (!std::isfinite(value)) return 0;
    double r = std::round(value);  // half away from zero
    if (r > 1e9) return 1000000000;
    if (r < -1e9) return -1000000000;
    return int(r);
}

}  // namespace

void tone(double frequency, double duration) {
    std::function<void(const ToneEvent&)> observer;
    {
        std::lock_guard lock(toneMutex);
        observer = toneObserver;
    }
    if (observer) observer(ToneEvent{whole(frequency), whole(duration)});
}

void setToneObserver(std::function<void(const ToneEvent&)> observer) {
    std::lock_guard lock(toneMutex);
    toneObserver = std::move(observer);
}

}  // namespace kx::dos
