#pragma once

#include "engine/time/Scheduler.h"

#include <functional>

// Whether the documentary screen's programme plays, and whether what is on screen waits
// for data: together they decide when the background loop plays (while paused or
// waiting, whichever ends last) and, after a resize of the window, when playback
// resumes (RESUME_AFTER_RESIZE after the last resize). Owns its resume delay on the
// project clock, dropped when it goes. Main thread only.
class PlaybackState {
public:
    static constexpr double RESUME_AFTER_RESIZE = 0.5;

    PlaybackState() = default;
    ~PlaybackState() { cancelResume(); }
    PlaybackState(const PlaybackState&) = delete;
    PlaybackState& operator=(const PlaybackState&) = delete;

    void setPlaying(bool playing) { m_playing = playing; }
    bool playing() const { return m_playing; }
    void setBuffering(bool buffering) { m_buffering = buffering; }
    bool buffering() const { return m_buffering; }
    // The background loop plays while paused or while waiting for data.
    bool loopWanted() const { return !m_playing || m_buffering; }

    // Calls `resume` RESUME_AFTER_RESIZE from now, in place of a resume still pending.
    void resumeAfterResize(std::function<void()> resume);
    void cancelResume();
    bool resumePending() const { return m_resume != 0; }

private:
    bool m_playing = true;
    bool m_buffering = false;
    Scheduler::TaskId m_resume = 0;
};
