/*
 * Turns the Qt event loop by hand, towards a condition or for three rounds.
 */
#include "EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

bool EventPump::until(const std::function<bool()>& done, int safetyMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < safetyMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asked again, as the last round may have met the condition.
    return done();
}

void EventPump::drain() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}
