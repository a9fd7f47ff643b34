#pragma once

#include "engine/signal.h"
#include "engine/time/Scheduler.h"

// A one-shot or repeating timer on the project clock.
// repeatCount 0 repeats until stopped; 1 is a one-shot. An interval of 0 ticks once
// per display frame. tickSgnl fires at every
// interval, completeSgnl after the last tick of a counted timer. Main thread only;
// the timer must outlive nothing: destroying it cancels its pending tick.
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
};
