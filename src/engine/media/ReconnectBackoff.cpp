#include "engine/media/ReconnectBackoff.h"

#include "engine/time/FrameDriver.h"

#include <algorithm>

ReconnectBackoff::ReconnectBackoff() {
    m_timer.tickSgnl.add([this] {
        // The attempt may schedule the next one, which replaces m_attempt.
        const auto attempt = std::move(m_attempt);
        attempt();
    });
}

double ReconnectBackoff::schedule(std::function<void()> attempt) {
    const double now = FrameDriver::current().now();
    if (m_firstWait < 0)
        m_firstWait = now;
    m_slow = now - m_firstWait >= SLOW_AFTER;
    const double delay = m_slow ? SLOW_DELAY : m_nextDelay;
    m_nextDelay = std::min(delay * 2, MAX_DELAY);
    m_attempt = std::move(attempt);
    m_timer.reset();
    m_timer.setInterval(delay);
    m_timer.start();
    return delay;
}

void ReconnectBackoff::reset() {
    m_timer.reset();
    m_attempt = nullptr;
    m_nextDelay = FIRST_DELAY;
    m_firstWait = -1;
    m_slow = false;
}
