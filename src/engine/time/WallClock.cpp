/*
 * Gives the time in UTC, converting what an installed source answers.
 */
#include "engine/time/WallClock.h"

QDateTime WallClock::nowUtc() {
    return m_source ? m_source().toUTC() : QDateTime::currentDateTimeUtc();
}
