// Tone(frequency, duration): recorded, never played.
//
// The duration counts eighteenths of a second, as the PC timer did; the
// run time takes whole units, so a fractional duration is rounded to the
// nearest whole unit (half away from zero): 0.1 and 0.3 give 0, 0.5 and
// 0.7 give 1. The frequency is rounded the same way. Each tone goes to the
// observer (the GUI layer records a "tone" event); without one, nothing
// happens.
#pragma once

#include <functional>

namespace kx::dos {

struct ToneEvent {
    int frequency = 0;  // Hz
    int duration = 0;   // eighteenths of a second
};

void tone(double frequency, double duration);

// nullptr removes it.
void setToneObserver(std::function<void(const ToneEvent&)> observer);

}  // namespace kx::dos
