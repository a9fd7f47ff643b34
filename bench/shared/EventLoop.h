#pragma once

// Shared by the benchmarks that drive the player in their own process; header only, as
// ShippedOptions.h is.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// The benchmark's time and its waits: the main thread runs Qt's event loop while it
// waits, so that the players, the window and the frame driver go on as in the player.
class EventLoop {
public:
    // Milliseconds of the monotonic clock since the first call.
    static double nowMs() {
        static QElapsedTimer wall = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return double(wall.nsecsElapsed()) / 1e6;
    }

    // Runs the loop until done() holds (true) or limitMs have passed (false).
    static bool waitFor(const std::function<bool()>& done, double limitMs = 10000) {
        const double start = nowMs();
        while (!done()) {
            if (nowMs() - start > limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return true;
    }

    static void runFor(double ms) {
        waitFor([] { return false; }, ms);
    }
};
