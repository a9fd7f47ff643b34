#include "app/NetworkMonitor.h"

#include "app/Options.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"

Signal<bool>& NetworkMonitor::networkStatusSgnl() {
    static Signal<bool> signal;
    return signal;
}

void NetworkMonitor::init() {
    probe();
    if (s_changes)
        return;
    s_changes = std::make_unique<NetworkChangeNotice>();
    s_changes->changedSgnl.add([] { probe(); });
}

void NetworkMonitor::probe() {
    Log::debug("NETWORK JUST CHANGED!");
    s_probe.reset();
    s_probe = std::make_unique<ReachabilityProbe>(Options::probeAddress(), PROBE_TIMEOUT_MS);
    s_probe->resultSgnl.addOnce([](bool reachable) { onProbeResult(reachable); });
    s_probe->start();
}

void NetworkMonitor::onProbeResult(bool reachable) {
    s_isNetwork = reachable;
    networkStatusSgnl().dispatch(reachable);
    // Dropped later, as this runs inside the probe's own signal; a newer probe
    // started meanwhile stays.
    Loader::runOnMain([done = s_probe.get()] {
        if (s_probe.get() == done)
            s_probe.reset();
    });
}
