/*
 * Accepts a reported time only as a small forward step from the report before it, and accepts none
 * between moveTo() and restarted().
 */
#include "engine/media/PlayedPosition.h"

void PlayedPosition::moveTo(double target) {
    m_position = target;
    m_lastReport = target;
    m_restarting = true;
}

bool PlayedPosition::report(double seconds) {
    if (m_restarting)
        return false;
    const double step = seconds - m_lastReport;
    // The baseline moves even when the step is refused: after 10, a report of 50 does not count,
    // but 50.1 then does.
    m_lastReport = seconds;
    if (step <= 0 || step > MAX_STEP)
        return false;
    m_position = seconds;
    return true;
}

bool PlayedPosition::reached(double duration, double margin) const {
    return duration > 0 && m_position >= duration - margin;
}
