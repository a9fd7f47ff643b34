#pragma once

#include "engine/signal.h"

#include <QObject>

// The operating system's notices that the network changed (reachability or
// transport), through Qt's network-information backend. Where the system has no
// such backend, changedSgnl never fires. Main thread only.
class NetworkChangeNotice {
public:
    NetworkChangeNotice();
    ~NetworkChangeNotice();
    NetworkChangeNotice(const NetworkChangeNotice&) = delete;
    NetworkChangeNotice& operator=(const NetworkChangeNotice&) = delete;

    bool available() const { return m_available; }

    Signal<> changedSgnl;

private:
    bool m_available = false;
    QList<QMetaObject::Connection> m_connections;
};
