/*
 * Reads a monotonic clock and waits by polling a condition between short rounds of Qt event
 * processing.
 */
#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

double EventLoop::nowMs() {
    static QElapsedTimer wall = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(wall.nsecsElapsed()) / 1e6;
}

bool EventLoop::waitFor(const std::function<bool()>& done, double limitMs) {
    const double start = nowMs();
    // done() is tested before the clock, so a condition that already holds succeeds even with
    // limitMs 0.
    while (!done()) {
        if (nowMs() - start > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void EventLoop::runFor(double ms) {
    waitFor([] { return false; }, ms);
}
