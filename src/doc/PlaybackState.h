#pragma once

#include "engine/time/Scheduler.h"
#include "ui/LoaderUI.h"

#include <functional>

// Whether the documentary screen's programme plays, and whether what is on screen waits
// for data: together they decide when the background loop plays (while paused or
// waiting, whichever ends last) and, after a resize of the window, when playback
// resumes (RESUME_AFTER_RESIZE after the last resize). A wait starts the loop only once
// it has lasted LOOP_AFTER_WAITING, when the buffering indicator is asked to show: a
// film's open and a seek wait a few frames for their first picture, and a loop started
// for them would be cut off at once. Owns its delays on the project clock, dropped when
// it goes. Main thread only.
class PlaybackState {
public:
    static constexpr double RESUME_AFTER_RESIZE = 0.5;
    static constexpr double LOOP_AFTER_WAITING = LoaderUI::SHOW_DELAY;

    // `onLongWait` is called when a wait has lasted LOOP_AFTER_WAITING.
    explicit PlaybackState(std::function<void()> onLongWait = {}) : m_onLongWait(std::move(onLongWait)) {}
    ~PlaybackState() {
        cancelResume();
        cancelLongWait();
    }
    PlaybackState(const PlaybackState&) = delete;
    PlaybackState& operator=(const PlaybackState&) = delete;

    void setPlaying(bool playing) { m_playing = playing; }
    bool playing() const { return m_playing; }
    void setBuffering(bool buffering);
    bool buffering() const { return m_buffering; }
    // The background loop plays while paused or while waiting for data; one that plays
    // goes on while either lasts.
    bool loopWanted() const { return !m_playing || m_buffering; }
    // A loop that does not play starts: paused, or waiting for LOOP_AFTER_WAITING.
    bool loopDue() const { return !m_playing || m_waitedLong; }

    // Calls `resume` RESUME_AFTER_RESIZE from now, in place of a resume still pending.
    void resumeAfterResize(std::function<void()> resume);
    void cancelResume();
    bool resumePending() const { return m_resume != 0; }

private:
    void cancelLongWait();

    std::function<void()> m_onLongWait;
    bool m_playing = true;
    bool m_buffering = false;
    bool m_waitedLong = false;
    Scheduler::TaskId m_resume = 0;
    Scheduler::TaskId m_longWait = 0;
};
