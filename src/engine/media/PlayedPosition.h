#pragma once

// Which of the positions that libmpv reports playback has really reached. Right after
// an open, a seek or a reopen for another rendition, libmpv can report for a moment a
// position it never played (over RTMP, the film's length) before the one it plays
// from. A reported position counts only once playback has restarted after the
// command that moved it, and then only as a step of playing: more than the previous
// report and at most MAX_STEP beyond it. A larger jump counts once the next report
// goes on from it, so that a main thread held up for a while (whose reports libmpv
// folds into one) loses nothing but that one report.
//
// A plain value: no clock, no thread of its own.
class PlayedPosition {
public:
    static constexpr double MAX_STEP = 1;

    // A load, seek or switch of rendition goes to `target` (seconds): reports are
    // stale until restarted().
    void moveTo(double target);
    // Playback has restarted after the last moveTo().
    void restarted() { m_restarting = false; }
    bool restarting() const { return m_restarting; }

    // A position libmpv reported; true when it counts, position() being it then.
    bool report(double seconds);
    // Seconds: the position last counted, or the target of the last move.
    double position() const { return m_position; }
    // Whether playback came within `margin` seconds of `duration` by playing, as the
    // end of a file must have been reached to be believed.
    bool reached(double duration, double margin) const;

private:
    double m_position = 0;
    double m_lastReport = 0;
    bool m_restarting = false;
};
