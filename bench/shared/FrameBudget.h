#pragma once

// Shared by the benchmarks that measure the player's display frames; header only, as
// Distribution.h is.
#include "Distribution.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The display frames of a run against the time one frame of a 60 Hz display lasts, from
// each frame's main-thread busy time in milliseconds: a frame over it is one the display
// cannot keep up with.
class FrameBudget {
public:
    static constexpr double MILLISECONDS = 16.7;

    // "frame p50 ms: X", "frame p99 ms: Y" and "frames over 16.7 ms: N" on standard output.
    static void print(const std::vector<double>& busy) {
        const Distribution frames(busy);
        const auto over =
            std::count_if(busy.begin(), busy.end(), [](double ms) { return ms > MILLISECONDS; });
        std::printf("frame p50 ms: %.2f\n", frames.percentile(0.5));
        std::printf("frame p99 ms: %.2f\n", frames.percentile(0.99));
        std::printf("frames over %.1f ms: %lld\n", MILLISECONDS, static_cast<long long>(over));
    }
};
