/*
 * Holds one attempt and runs it from a timer tick, with waits of 1, 2, 4, 8 and again 8 seconds
 * until reset.
 */
#include "engine/media/ReconnectBackoff.h"

#include <algorithm>

ReconnectBackoff::ReconnectBackoff() {
    m_timer.tickSgnl.add([this] {
        // The attempt may schedule the next one, which replaces m_attempt.
        const auto attempt = std::move(m_attempt);
        attempt();
    });
}

double ReconnectBackoff::schedule(std::function<void()> attempt) {
    const double delay = m_nextDelay;
    m_nextDelay = std::min(delay * 2, MAX_DELAY);
    m_attempt = std::move(attempt);
    m_timer.reset();
    m_timer.setInterval(delay);
    m_timer.start();
    return delay;
}

void ReconnectBackoff::reset() {
    m_timer.reset();
    // Also releases whatever the waiting attempt had captured.
    m_attempt = nullptr;
    m_nextDelay = FIRST_DELAY;
}
