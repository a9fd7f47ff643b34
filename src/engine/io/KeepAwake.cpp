/*
 * Asks the desktop's screen saver service over D-Bus to hold off, and reports whether it agreed.
 */
#include "engine/io/KeepAwake.h"

#include "engine/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

bool KeepAwake::request() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface screenSaver("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                               "org.freedesktop.ScreenSaver", bus);
    if (!screenSaver.isValid())
        return false;
    // The inhibition lasts as long as this process holds its bus connection.
    const QDBusReply<uint> cookie =
        screenSaver.call("Inhibit", QCoreApplication::applicationName(), "playing a documentary");
    // A missing bus or service returns false silently above; only a call that was answered with an
    // error is logged.
    if (!cookie.isValid())
        Log::debug("keep-awake refused: " + cookie.error().message());
    return cookie.isValid();
}
