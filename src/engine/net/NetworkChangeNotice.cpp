/*
 * Merges two Qt change signals into one changedSgnl. The constructor loads a backend, takes its
 * present state as the baseline and connects both signals to onNotice, which compares the new
 * state with the stored one before it dispatches.
 */
#include "engine/net/NetworkChangeNotice.h"

namespace {
bool loadAnyBackend() {
    // A backend that is already loaded is reused; the others are tried by name only when the
    // default one fails.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend())
        return true;
    for (const QString& name : QNetworkInformation::availableBackends())
        if (QNetworkInformation::loadBackendByName(name))
            return true;
    return false;
}
} // namespace

NetworkChangeNotice::NetworkChangeNotice() {
    m_available = loadAnyBackend();
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!m_available || !information)
        return;
    m_reachability = information->reachability();
    m_medium = information->transportMedium();
    m_connections << QObject::connect(information, &QNetworkInformation::reachabilityChanged,
                                      [this] { onNotice(); });
    m_connections << QObject::connect(information, &QNetworkInformation::transportMediumChanged,
                                      [this] { onNotice(); });
}

NetworkChangeNotice::~NetworkChangeNotice() {
    // The lambdas capture this and were connected without a context object, so nothing else would
    // cut them when the notice is destroyed.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

QString NetworkChangeNotice::backendName() const {
    QNetworkInformation* information = QNetworkInformation::instance();
    return m_available && information ? information->backendName() : QString();
}

void NetworkChangeNotice::onNotice() {
    QNetworkInformation* information = QNetworkInformation::instance();
    // A backend reports its first findings after it starts: leaving "unknown" is
    // learning the state, not a change of it.
    const bool known = m_reachability != QNetworkInformation::Reachability::Unknown;
    // Both values are compared whichever signal came, so a second signal about the same switch
    // finds nothing new. Going from Unknown to Online is only stored; from Online to Disconnected
    // is dispatched.
    const bool changed =
        information->reachability() != m_reachability || information->transportMedium() != m_medium;
    m_reachability = information->reachability();
    m_medium = information->transportMedium();
    if (known && changed)
        changedSgnl.dispatch();
}
