#pragma once

#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <memory>

// A one-shot or repeating timer on the project clock.
// repeatCount 0 repeats until stopped; 1 is a one-shot. tickSgnl fires at every
// interval (once per display frame for an interval of 0), completeSgnl after the last
// tick of a counted timer. Main thread only; destroying the timer cancels its pending
// tick, and a tick listener may destroy it (no completion follows then). A running
// timer must not outlive the frame driver it was started on.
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
    void setInterval(double seconds) { m_interval = seconds; }

    Signal<> tickSgnl;
    Signal<> completeSgnl;

private:
    void scheduleNext();
    void onDue();

    double m_interval;
    int m_repeatCount;
    int m_count = 0;
    bool m_running = false;
    Scheduler::TaskId m_task = 0;
    Scheduler* m_scheduler = nullptr;
    // Expires with the timer: tells onDue whether a listener destroyed it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
