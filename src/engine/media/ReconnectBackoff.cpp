/*
 * Two timers serve one stored callback: the wait itself and, when a server is given, a repeating
 * probe that can cut the wait short. Both paths end in attempt(), which clears the timers and the
 * probe before calling out. The next delay, the time of the first wait and the slow flag outlive
 * an attempt, so a callback that schedules again carries on the progression until reset().
 */
#include "engine/media/ReconnectBackoff.h"

#include "engine/Log.h"
#include "engine/net/ReachabilityProbe.h"
#include "engine/time/FrameDriver.h"

#include <algorithm>

ReconnectBackoff::ReconnectBackoff() {
    m_timer.tickSgnl.add([this] { attempt(); });
    m_watchTimer.tickSgnl.add([this] { watch(); });
}

ReconnectBackoff::~ReconnectBackoff() = default;

double ReconnectBackoff::schedule(std::function<void()> attempt, const QString& server) {
    const double now = FrameDriver::current().now();
    if (m_firstWait < 0)
        m_firstWait = now;
    const bool wasSlow = m_slow;
    m_slow = now - m_firstWait >= SLOW_AFTER;
    // Compared with the previous state so that the message is logged once, by the call that
    // crosses SLOW_AFTER.
    if (m_slow && !wasSlow)
        Log::debug(QString("media: %1 has not answered for %2 minutes: trying once a minute")
                       .arg(server)
                       .arg(SLOW_AFTER / 60));
    const double delay = m_slow ? SLOW_DELAY : m_nextDelay;
    // Gives waits of 1, 2, 4, 8 and 8 seconds; a slow wait of 60 also leaves 8 here.
    m_nextDelay = std::min(delay * 2, MAX_DELAY);
    m_attempt = std::move(attempt);
    m_timer.reset();
    m_timer.setInterval(delay);
    m_timer.start();
    m_server = server;
    m_watchTimer.reset();
    if (!server.isEmpty()) {
        m_watchTimer.setInterval(m_slow ? SLOW_WATCH_SECONDS : WATCH_SECONDS);
        m_watchTimer.start();
    }
    return delay;
}

void ReconnectBackoff::attempt() {
    m_timer.reset();
    m_watchTimer.reset();
    m_probe.reset();
    m_serverWasDown = false;
    // The attempt may schedule the next one, which replaces m_attempt.
    const auto attempt = std::move(m_attempt);
    if (attempt)
        attempt();
}

void ReconnectBackoff::watch() {
    // Ticks come every 0.25 seconds but a probe may take 0.5, so replacing a running one would
    // throw away its answer.
    if (m_probe && m_probe->running())
        return;
    m_probe = std::make_unique<ReachabilityProbe>(m_server, int(PROBE_TIMEOUT_SECONDS * 1000));
    m_probe->resultSgnl.add([this](bool answers) { onWatched(answers); });
    m_probe->start();
}

void ReconnectBackoff::onWatched(bool answers) {
    if (!answers) {
        m_serverWasDown = true;
        return;
    }
    // The probe may be dropped inside its own report.
    if (m_serverWasDown)
        attempt();
}

void ReconnectBackoff::reset() {
    m_timer.reset();
    m_watchTimer.reset();
    m_probe.reset();
    m_serverWasDown = false;
    m_attempt = nullptr;
    m_nextDelay = FIRST_DELAY;
    m_firstWait = -1;
    m_slow = false;
}
