#pragma once

#include "engine/signal.h"

// The one global sound volume of the application (the footer's mute sets it to 0):
// every sound player and every media player multiplies its own volume by it.
// Class-wide, main thread only.
class SoundMixer {
public:
    // Clamped to 0..1; volumeSgnl tells the players.
    static void setVolume(double volume);
    static double volume();
    static Signal<double>& volumeSgnl();
};
