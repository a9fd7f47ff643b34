#pragma once

#include <functional>

// Runs the event loop until a condition holds (network answers, queued completions).
// The safety limit only keeps a broken test from hanging; no test asserts on time.
class EventPump {
public:
    static bool until(const std::function<bool()>& done, int safetyMs = 5000);
    // Lets every event already queued run.
    static void drain();
};
