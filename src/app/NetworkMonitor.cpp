/*
 * Keeps at most one probe alive and publishes its result as a flag and a signal.
 */
#include "app/NetworkMonitor.h"

#include "common/Options.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"

Signal<bool>& NetworkMonitor::networkStatusSgnl() {
    static Signal<bool> signal;
    return signal;
}

void NetworkMonitor::init() {
    probe();
    // A second call probes again but adds no second change listener.
    if (m_changes)
        return;
    m_changes = std::make_unique<NetworkChangeNotice>();
    m_changes->changedSgnl.add([] { probe(); });
}

void NetworkMonitor::probe() {
    Log::debug("NETWORK JUST CHANGED!");
    // The old probe is destroyed before its successor is built.
    m_probe.reset();
    m_probe = std::make_unique<ReachabilityProbe>(Options::probeAddress(), PROBE_TIMEOUT_MS);
    m_probe->resultSgnl.addOnce([](bool reachable) { onProbeResult(reachable); });
    m_probe->start();
}

void NetworkMonitor::onProbeResult(bool reachable) {
    m_isNetwork = reachable;
    networkStatusSgnl().dispatch(reachable);
    // Dropped later, as this runs inside the probe's own signal; a newer probe
    // started meanwhile stays.
    Loader::runOnMain([done = m_probe.get()] {
        // The pointer is only compared, never followed, as its probe may be gone.
        if (m_probe.get() == done)
            m_probe.reset();
    });
}
