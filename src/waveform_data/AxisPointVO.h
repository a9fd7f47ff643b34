#pragma once

#include <memory>

// A change of a waveform's centre line and amplitude at `time` seconds into its part,
// easing in from `previous` over `delay` seconds. `previous` is not owned (the
// waveform's parts own their axis points); none for the first of a waveform.
class AxisPointVO {
public:
    static constexpr double DEFAULT_CENTER = 0;
    static constexpr double DEFAULT_AMPLITUDE = 0.5;
    static constexpr double DEFAULT_DELAY = 2;

    // NaN for center, amplitude or delay takes the default.
    AxisPointVO(double time, double center, double amplitude, double delay);

    // The four values, without the `previous` link.
    std::shared_ptr<AxisPointVO> clone() const;
    double centerForTime(double t) const;
    double amplitudeForTime(double t) const;

    double time;
    double center;
    double amplitude;
    double delay;
    AxisPointVO* previous = nullptr;

private:
    double eased(double t, double from, double to) const;
};
