#pragma once

#include <QString>
#include <vector>

// A measurement of the main thread's work per display frame, for benchmarks: when
// each frame started, on the system's monotonic clock (comparable between processes),
// and the main thread's processor time from that start to the next frame's start.
//
// Processor time from one start to the next, not the elapsed time of the frame's own
// call, because much of a frame's work runs after that call, from Qt's event queue:
// the painting its changes ask for, and the video pictures rendered as they arrive.
// Whatever the main thread does before the next frame starts is that frame's share,
// and the thread's own clock counts all of it and none of the time it sleeps waiting
// for the next frame. Nothing behaves differently on what is recorded. Main thread only.
class FrameTimeRecorder {
public:
    // The clock of the start times, in seconds.
    static double monotonicSeconds();

    // Called by the frame driver as each frame starts, before the clock moves.
    void frameStarted();

    // One line per frame whose end is known (all but the last started): its start in
    // seconds and its busy time in milliseconds, separated by a space. False when the
    // file cannot be written.
    bool write(const QString& path) const;

private:
    struct Frame {
        double startSeconds;
        double busyMilliseconds;
    };

    std::vector<Frame> m_frames;
    bool m_started = false;
    double m_startSeconds = 0;
    double m_startProcessorSeconds = 0;
};
