#pragma once

#include "engine/time/FrameDriver.h"

// The tests' driver: the clock moves only when advance() is called, in display
// frames of FRAME_INTERVAL (or of frameInterval, to play a slower or faster display),
// the last one shortened so the clock lands exactly on the requested time.
// Constructing one makes it current; destroying it restores the previous driver.
class ManualFrameDriver : public FrameDriver {
public:
    void advance(double seconds, double frameInterval = FRAME_INTERVAL);
    // One frame of FRAME_INTERVAL.
    void step() { advance(FRAME_INTERVAL); }
};
