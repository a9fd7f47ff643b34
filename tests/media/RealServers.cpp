/*
 * Reads the locations of the test servers and media from the environment at each call, and waits
 * for conditions while running Qt's event loop.
 */
#include "RealServers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
QString variable(const char* name) {
    return qEnvironmentVariable(name);
}
QString withSlash(const QString& path) {
    return path.endsWith('/') ? path : path + '/';
}
} // namespace

bool RealServers::available() {
    // Asks for the media variable itself, because `mediaDir` turns an unset one into "/" and so is
    // never empty.
    return !rtmpBase().isEmpty() && !httpBase().isEmpty() && !variable("QEL_TEST_MEDIA").isEmpty();
}

QString RealServers::rtmpBase() {
    return variable("QEL_TEST_NGINX_RTMP");
}

QString RealServers::httpBase() {
    return variable("QEL_TEST_NGINX_HTTP");
}

QString RealServers::mediaDir() {
    return withSlash(variable("QEL_TEST_MEDIA"));
}

QString RealServers::skipMessage() {
    return "QEL_TEST_NGINX_RTMP, QEL_TEST_NGINX_HTTP or QEL_TEST_MEDIA is not set: run the media tests "
           "through scripts/test, which makes the test media and starts the private nginx";
}

bool RealServers::waitFor(const std::function<bool()>& done, double seconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the time, so one that already holds returns true without
    // handling any event.
    while (!done()) {
        if (elapsed.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
