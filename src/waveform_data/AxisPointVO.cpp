/*
 * Computes a waveform's centre and amplitude at a given time by easing from the previous point's
 * values to this one's. Without a previous point, its own values hold at every time.
 */
#include "waveform_data/AxisPointVO.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
double orDefault(double value, double fallback) {
    return std::isnan(value) ? fallback : value;
}
} // namespace

AxisPointVO::AxisPointVO(double time, double center, double amplitude, double delay)
    : time(time), center(orDefault(center, DEFAULT_CENTER)),
      amplitude(orDefault(amplitude, DEFAULT_AMPLITUDE)), delay(orDefault(delay, DEFAULT_DELAY)) {}

std::shared_ptr<AxisPointVO> AxisPointVO::clone() const {
    return std::make_shared<AxisPointVO>(time, center, amplitude, delay);
}

double AxisPointVO::centerForTime(double t) const {
    return previous ? eased(t, previous->center, center) : center;
}

double AxisPointVO::amplitudeForTime(double t) const {
    return previous ? eased(t, previous->amplitude, amplitude) : amplitude;
}

// Sine ease-in-out from `from` to `to` over `delay` seconds from `time`; a point
// without a delay switches at once.
double AxisPointVO::eased(double t, double from, double to) const {
    // This also keeps a zero delay out of the division below.
    if (delay <= 0)
        return t >= time ? to : from;
    // Clamping holds the result at the start value before the change and at the end value after
    // it. From 0 to 1 over 2 seconds, 0.5 seconds in gives about 0.15 and 1 second gives 0.5.
    const double elapsed = std::clamp(t - time, 0.0, delay);
    return from - (to - from) / 2 * (std::cos(std::numbers::pi * elapsed / delay) - 1);
}
