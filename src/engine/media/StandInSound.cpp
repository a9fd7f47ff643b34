/*
 * Turns the ticks of a silent clock into one completion at the given length, or none when the
 * repeat count is FOREVER.
 */
#include "engine/media/StandInSound.h"

#include <algorithm>

StandInSound::StandInSound(double seconds) : m_seconds(std::max(0.0, seconds)) {
    m_clock.tickSgnl.add([this](double seconds) { onTick(seconds); });
}

void StandInSound::play(const QString&, int repeatCount, double startSeconds) {
    m_forever = repeatCount == FOREVER;
    m_clock.start(startSeconds, true);
}

void StandInSound::onTick(double seconds) {
    if (m_forever || seconds < m_seconds)
        return;
    // Stopped before the dispatch, so that a listener calling play() again keeps its newly started
    // clock.
    m_clock.stop();
    completeSgnl.dispatch();
}
