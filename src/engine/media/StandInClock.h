#pragma once

#include "engine/signal.h"

class FrameDriver;

// The time of a medium that cannot be played, kept on the project clock so that what
// follows its time goes on as if it played, silently: from start() on, the time
// advances with the frames while playing and stands still while paused; tickSgnl
// tells each new time. Main thread only; it must not outlive the frame driver that was
// current when it started.
class StandInClock {
public:
    StandInClock() = default;
    ~StandInClock();
    StandInClock(const StandInClock&) = delete;
    StandInClock& operator=(const StandInClock&) = delete;

    // Starts (again) at `seconds`, playing or paused.
    void start(double seconds, bool playing);
    void stop();
    bool running() const { return m_frameListener != 0; }
    void setPlaying(bool playing) { m_playing = playing; }
    bool playing() const { return m_playing; }
    void setTime(double seconds) { m_time = seconds; }
    double time() const { return m_time; }

    // Dispatched on each frame that moved the time, with the new time; a listener may
    // stop the clock.
    Signal<double> tickSgnl;

private:
    void onFrame();

    double m_time = 0;
    double m_lastFrame = 0;
    bool m_playing = false;
    Signal<>::ListenerId m_frameListener = 0;
    FrameDriver* m_driver = nullptr;
};
