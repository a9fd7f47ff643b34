#include "engine/net/NetworkChangeNotice.h"

#include <QNetworkInformation>

NetworkChangeNotice::NetworkChangeNotice() {
    m_available = QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!m_available || !information)
        return;
    m_connections << QObject::connect(information, &QNetworkInformation::reachabilityChanged,
                                      [this] { changedSgnl.dispatch(); });
    m_connections << QObject::connect(information, &QNetworkInformation::transportMediumChanged,
                                      [this] { changedSgnl.dispatch(); });
}

NetworkChangeNotice::~NetworkChangeNotice() {
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}
