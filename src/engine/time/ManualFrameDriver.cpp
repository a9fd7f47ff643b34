#include "engine/time/ManualFrameDriver.h"

#include <cmath>

void ManualFrameDriver::advance(double seconds, double frameInterval) {
    const double target = now() + seconds;
    // Frame ends are computed from the start, not summed, so long runs do not drift.
    const double start = now();
    const long frames = static_cast<long>(std::ceil(seconds / frameInterval - 1e-9));
    for (long i = 1; i < frames; ++i)
        runFrame(start + i * frameInterval);
    runFrame(target);
}
