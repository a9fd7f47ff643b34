#include "app/NetworkMonitor.h"

#include "common/Options.h"
#include "engine/Log.h"
#include "engine/time/FrameDriver.h"

#include <QCoreApplication>

Signal<bool>& NetworkMonitor::networkStatusSgnl() {
    static Signal<bool> signal;
    return signal;
}

void NetworkMonitor::init() {
    if (m_changes)
        return;
    m_changes = std::make_unique<NetworkChangeNotice>();
    m_changes->changedSgnl.add([] {
        if (m_started)
            probe();
    });
    // The probe and the retry hold on to the clock and the network client, which are
    // gone by the time class-wide objects are destroyed.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { stop(); });
}

void NetworkMonitor::probe() {
    Log::debug("NETWORK JUST CHANGED!");
    m_started = true;
    startProbe(false);
}

void NetworkMonitor::stop() {
    cancelRetry();
    m_probe.reset();
    m_started = false;
}

void NetworkMonitor::startProbe(bool retry) {
    cancelRetry();
    m_probe.reset();
    m_probe = std::make_unique<ReachabilityProbe>(Options::probeAddress(), PROBE_TIMEOUT_MS);
    m_probe->resultSgnl.addOnce([retry](bool reachable) { onProbeResult(reachable, retry); });
    m_probe->start();
}

void NetworkMonitor::onProbeResult(bool reachable, bool retry) {
    // Dropped before anyone hears the result (the probe allows it from its own result
    // listener): a listener's probe() then starts one that nothing of this one touches.
    m_probe.reset();
    m_isNetwork = reachable;
    if (!reachable)
        scheduleRetry();
    // A retry that finds the server still away has nothing new to tell, and telling it
    // would bring back a connection notice the viewer has dismissed.
    if (retry && !reachable)
        return;
    networkStatusSgnl().dispatch(reachable);
}

void NetworkMonitor::scheduleRetry() {
    m_retryDriver = &FrameDriver::current();
    m_retryTask = m_retryDriver->scheduler().delay(RETRY_PROBE_SECONDS, [] {
        m_retryTask = 0;
        startProbe(true);
    });
}

void NetworkMonitor::cancelRetry() {
    if (m_retryTask)
        m_retryDriver->scheduler().cancel(m_retryTask);
    m_retryTask = 0;
}
