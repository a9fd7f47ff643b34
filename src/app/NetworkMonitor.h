#pragma once

#include "engine/net/NetworkChangeNotice.h"
#include "engine/net/ReachabilityProbe.h"
#include "engine/signal.h"

#include <memory>

// Follows whether the network is usable: one reachability probe at start and one
// more at every network change the system reports; each probe reports exactly once
// on networkStatusSgnl. Class-wide; main thread only.
class NetworkMonitor {
public:
    static constexpr int PROBE_TIMEOUT_MS = 5000;

    static void init();
    // Starts a new probe, dropping the one still running.
    static void probe();
    static bool isNetwork() { return m_isNetwork; }
    static Signal<bool>& networkStatusSgnl();

private:
    static void onProbeResult(bool reachable);

    static inline bool m_isNetwork = false;
    static inline std::unique_ptr<ReachabilityProbe> m_probe;
    static inline std::unique_ptr<NetworkChangeNotice> m_changes;
};
