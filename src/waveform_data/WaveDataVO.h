#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

// A waveform file as read, before it is cut into parts: its header values and its
// points in file order. Built on a worker thread, consumed on the main thread.
struct WaveDataVO {
    struct Point {
        int frame;
        double value;
    };

    // Frame numbers and header counts beyond the 32-bit range are cut to it; not a
    // number reads as 0.
    static int integerOf(double number) {
        if (std::isnan(number))
            return 0;
        return int(std::clamp(number, double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    }

    // Counting the points first would walk them all once more; a point takes some 40
    // bytes of a file, so this is room for all of them in most files.
    void reservePointsFor(std::size_t fileBytes) {
        static constexpr std::size_t BYTES_PER_POINT = 32;
        points.reserve(fileBytes / BYTES_PER_POINT);
    }

    // Field by field, NaN equal to NaN: how two readings of one file compare.
    bool readsLike(const WaveDataVO& other) const {
        const auto same = [](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        return ok == other.ok && delta == other.delta && same(maxValue, other.maxValue) &&
               framesPerSecond == other.framesPerSecond &&
               std::equal(points.begin(), points.end(), other.points.begin(), other.points.end(),
                          [&](const Point& a, const Point& b) {
                              return a.frame == b.frame && same(a.value, b.value);
                          });
    }

    bool ok = false;
    int delta = 0;
    double maxValue = 0;
    int framesPerSecond = 0;
    std::vector<Point> points;
};
