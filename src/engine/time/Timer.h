#pragma once

#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <memory>

class FrameDriver;

// A one-shot or repeating timer on the project clock.
// repeatCount 0 repeats until stopped; 1 is a one-shot. Tick n is due n intervals after
// start(), whatever the frame rate: it is dispatched by the first frame whose clock time
// reaches its due time, so a late frame delays that tick but not the ones after it. A
// frame that reaches several due times (a frame longer than the interval, a stall)
// dispatches all of them, in order, so the ticks over a run stay exactly counted. An
// interval of 0 (or under a microsecond) ticks once per display frame instead.
// completeSgnl fires after the last tick of a counted timer. start() after stop() counts
// the intervals from the restart. setInterval() while running leaves the pending tick at
// its time and spaces the ones after it by the new interval.
// Main thread only; destroying the timer cancels its pending tick, and a tick listener
// may destroy it (no completion follows then, nor the other ticks of that frame). A
// running timer must not outlive the frame driver it was started on.
class Timer {
public:
    Timer(double intervalSeconds, int repeatCount = 1);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start(); // no effect while running
    void stop();  // keeps the ticks counted so far
    void reset(); // stops and forgets the ticks counted
    bool running() const { return m_running; }
    int currentCount() const { return m_count; }
    double interval() const { return m_interval; }
    void setInterval(double seconds);

    Signal<> tickSgnl;
    Signal<> completeSgnl;

private:
    bool ticksEveryFrame() const;
    void scheduleNext();
    void onDue();

    double m_interval;
    int m_repeatCount;
    int m_count = 0;
    bool m_running = false;
    // The pending tick is due m_phaseTicks intervals after m_phaseStart (the start, the
    // tick an interval change took effect at, or the frame that ran a once-per-frame
    // tick). Due times are multiplied out rather than summed from the frames, which are
    // late by up to a frame each.
    double m_phaseStart = 0;
    long m_phaseTicks = 0;
    bool m_pendingEveryFrame = false;
    Scheduler::TaskId m_task = 0;
    FrameDriver* m_driver = nullptr;
    // Expires with the timer: tells onDue whether a listener destroyed it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
