#pragma once

#include "engine/signal.h"

#include <QList>
#include <QNetworkInformation>
#include <QObject>

// The operating system's notices that the network changed (reachability or
// transport medium), through Qt's network-information backends: the platform's
// default one, or else any other available (on Linux, NetworkManager, else GLib's
// network monitor). Where the system has no backend, changedSgnl never fires.
// A notice repeating the state already known, or the backend's first findings after
// it starts, is not passed on. Main thread only.
class NetworkChangeNotice {
public:
    NetworkChangeNotice();
    ~NetworkChangeNotice();
    NetworkChangeNotice(const NetworkChangeNotice&) = delete;
    NetworkChangeNotice& operator=(const NetworkChangeNotice&) = delete;

    bool available() const { return m_available; }
    // The backend in use, "" when none.
    QString backendName() const;

    Signal<> changedSgnl;

private:
    void onNotice();

    bool m_available = false;
    QNetworkInformation::Reachability m_reachability = QNetworkInformation::Reachability::Unknown;
    QNetworkInformation::TransportMedium m_medium = QNetworkInformation::TransportMedium::Unknown;
    QList<QMetaObject::Connection> m_connections;
};
