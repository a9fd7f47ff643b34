#pragma once

#include "engine/signal.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Tweener.h"

// Owns the project clock and runs each display frame in a fixed order: move the
// clock, dispatch frameSgnl, advance the tweens, run the due timers and delays.
//
// One driver is current at a time (the real one in the application, a manual one in
// tests); the engine's timers and tweens use FrameDriver::current(). When none was
// installed, a manual driver that nobody advances is created, so tools that never
// animate still work. Main thread only.
class FrameDriver {
public:
    static constexpr double FRAME_INTERVAL = 1.0 / 60.0;

    FrameDriver();
    virtual ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    static FrameDriver& current();

    const Clock& clock() const { return m_clock; }
    double now() const { return m_clock.now(); }
    Tweener& tweener() { return m_tweener; }
    Scheduler& scheduler() { return m_scheduler; }

    // Dispatched once per display frame, before tweens and timers.
    Signal<> frameSgnl;

protected:
    // One display frame that ends at the given clock time.
    void runFrame(double time);

private:
    Clock m_clock;
    Tweener m_tweener{m_clock};
    Scheduler m_scheduler{m_clock};
    FrameDriver* m_previous;
};
