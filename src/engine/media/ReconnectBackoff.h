#pragma once

#include "engine/time/Timer.h"

#include <QString>
#include <functional>
#include <memory>

class ReachabilityProbe;

// The waits before each attempt to reopen a network stream that broke off, on the
// project clock: FIRST_DELAY seconds before the first attempt, twice the last wait
// before each next one, never more than MAX_DELAY, and SLOW_DELAY once SLOW_AFTER
// seconds have passed since the first wait began (which it says in the log), until
// reset() starts again from FIRST_DELAY. A server that is down for a while is asked
// less and less often.
//
// Given the server's address, it also watches the server while an attempt waits: a
// reachability probe every WATCH_SECONDS (SLOW_WATCH_SECONDS once slowed down), and
// when a probe finds the server answering after one that found it down, the attempt
// is made at once, so that a server that comes back is used within a second of its
// return. A server that answers all along (the stream itself is missing) is asked only
// at the backoff's times.
//
// Main thread only. Destroying it or reset() cancels the attempt waiting; it must not
// outlive the frame driver that was current when it last scheduled.
class ReconnectBackoff {
public:
    static constexpr double FIRST_DELAY = 1;
    static constexpr double MAX_DELAY = 8;
    static constexpr double SLOW_AFTER = 300;
    static constexpr double SLOW_DELAY = 60;
    // A quarter of a second between probes leaves most of the second to the reopen.
    static constexpr double WATCH_SECONDS = 0.25;
    // How long a probe waits for the server's answer; a probe still waiting is not
    // replaced by the next.
    static constexpr double PROBE_TIMEOUT_SECONDS = 0.5;
    static constexpr double SLOW_WATCH_SECONDS = 10;

    ReconnectBackoff();
    ~ReconnectBackoff();
    ReconnectBackoff(const ReconnectBackoff&) = delete;
    ReconnectBackoff& operator=(const ReconnectBackoff&) = delete;

    // Calls attempt once, after the next wait, which it returns (seconds), or as soon
    // as `server` (an address a ReachabilityProbe checks; empty: none) answers again.
    // Replaces an attempt still waiting.
    double schedule(std::function<void()> attempt, const QString& server = {});
    void reset();
    // Whether the waits have slowed down to SLOW_DELAY.
    bool slow() const { return m_slow; }

private:
    void attempt();
    void watch();
    void onWatched(bool answers);

    Timer m_timer{FIRST_DELAY};
    Timer m_watchTimer{WATCH_SECONDS, 0};
    std::unique_ptr<ReachabilityProbe> m_probe;
    QString m_server;
    bool m_serverWasDown = false;
    std::function<void()> m_attempt;
    double m_nextDelay = FIRST_DELAY;
    // When the first wait since the last reset began; negative before it.
    double m_firstWait = -1;
    bool m_slow = false;
};
