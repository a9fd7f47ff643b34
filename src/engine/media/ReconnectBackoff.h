#pragma once

#include "engine/time/Timer.h"

#include <functional>

// The waits before each attempt to reopen a network stream that broke off, on the
// project clock: FIRST_DELAY seconds before the first attempt, twice the last wait
// before each next one, never more than MAX_DELAY, and SLOW_DELAY once SLOW_AFTER
// seconds have passed since the first wait began, until reset() starts again from
// FIRST_DELAY. A server that is down for a while is asked less and less often, and
// one that is back is found within MAX_DELAY (SLOW_DELAY after a long outage).
//
// Main thread only. Destroying it or reset() cancels the attempt waiting; it must not
// outlive the frame driver that was current when it last scheduled.
class ReconnectBackoff {
public:
    static constexpr double FIRST_DELAY = 1;
    static constexpr double MAX_DELAY = 8;
    static constexpr double SLOW_AFTER = 300;
    static constexpr double SLOW_DELAY = 60;

    ReconnectBackoff();
    ReconnectBackoff(const ReconnectBackoff&) = delete;
    ReconnectBackoff& operator=(const ReconnectBackoff&) = delete;

    // Calls attempt once, after the next wait, which it returns (seconds). Replaces
    // an attempt still waiting.
    double schedule(std::function<void()> attempt);
    void reset();
    // Whether the waits have slowed down to SLOW_DELAY.
    bool slow() const { return m_slow; }

private:
    Timer m_timer{FIRST_DELAY};
    std::function<void()> m_attempt;
    double m_nextDelay = FIRST_DELAY;
    // When the first wait since the last reset began; negative before it.
    double m_firstWait = -1;
    bool m_slow = false;
};
