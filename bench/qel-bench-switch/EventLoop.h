#pragma once

#include <functional>

// The benchmark's time and its waits: the main thread runs Qt's event loop while it
// waits, so that the players, the window and the frame driver go on as in the player.
class EventLoop {
public:
    // Milliseconds of the monotonic clock since the first call.
    static double nowMs();
    // Runs the loop until done() holds (true) or limitMs have passed (false).
    static bool waitFor(const std::function<bool()>& done, double limitMs = 10000);
    static void runFor(double ms);
};
