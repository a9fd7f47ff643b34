/*
 * Fires once below the summed lengths: with 2 and 1, 3 is early, 2.9 fires.
 */
#include "doc/EndingFadeCue.h"

void EndingFadeCue::arm(double fadeOutDuration, double haloOutDuration) {
    m_start = fadeOutDuration + haloOutDuration;
}

bool EndingFadeCue::dueAt(double remaining) {
    if (m_start <= 0 || remaining <= 0 || remaining >= m_start)
        return false;
    m_start = 0;
    return true;
}
