#pragma once

#include "engine/net/NetworkChangeNotice.h"
#include "engine/net/ReachabilityProbe.h"
#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <memory>

class FrameDriver;

// Follows whether the configured server can be reached: a reachability probe of
// Options::probeAddress() each time probe() is called (once the options are read)
// and at every network change the system reports from then on; each of these probes
// reports exactly once on networkStatusSgnl. While the server cannot be reached, the
// monitor looks again every RETRY_PROBE_SECONDS on the project clock; such a retry
// reports only when it finds the server back. Class-wide; main thread only.
class NetworkMonitor {
public:
    static constexpr int PROBE_TIMEOUT_MS = 5000;
    // Short enough that a viewer waiting at the poster sees the server's return soon,
    // long enough that an offline player does not keep knocking.
    static constexpr double RETRY_PROBE_SECONDS = 5;

    // Subscribes to the system's network-change notices. Probes nothing: the server
    // is known only once the options are read, and the first probe() follows them.
    static void init();
    // Starts a new probe, dropping the one still running and any retry pending.
    static void probe();
    // Drops the running probe and the pending retry, back to the state after init()
    // (at exit, while the clock and the network they use still exist; tests).
    static void stop();
    static bool isNetwork() { return m_isNetwork; }
    // Whether a probe is running (a retry included).
    static bool probing() { return m_probe != nullptr; }
    static Signal<bool>& networkStatusSgnl();

private:
    static void startProbe(bool retry);
    static void onProbeResult(bool reachable, bool retry);
    static void scheduleRetry();
    static void cancelRetry();

    static inline bool m_isNetwork = false;
    // Network changes before the first probe have no server to probe yet.
    static inline bool m_started = false;
    static inline std::unique_ptr<ReachabilityProbe> m_probe;
    static inline std::unique_ptr<NetworkChangeNotice> m_changes;
    static inline FrameDriver* m_retryDriver = nullptr;
    static inline Scheduler::TaskId m_retryTask = 0;
};
