#pragma once

#include <vector>

// A waveform file as read, before it is cut into parts: its header values and its
// points in file order. Built on a worker thread, consumed on the main thread.
struct WaveDataVO {
    struct Point {
        int frame;
        double value;
    };

    bool ok = false;
    int delta = 0;
    double maxValue = 0;
    int framesPerSecond = 0;
    std::vector<Point> points;
};
