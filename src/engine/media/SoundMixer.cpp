/*
 * Keeps one volume for the whole process and notifies listeners only when the clamped value
 * differs: setting 1.5 at full volume dispatches nothing.
 */
#include "engine/media/SoundMixer.h"

#include <algorithm>

namespace {
double s_volume = 1;
}

void SoundMixer::setVolume(double volume) {
    const double clamped = std::clamp(volume, 0.0, 1.0);
    if (clamped == s_volume)
        return;
    s_volume = clamped;
    volumeSgnl().dispatch(s_volume);
}

double SoundMixer::volume() {
    return s_volume;
}

Signal<double>& SoundMixer::volumeSgnl() {
    static Signal<double> signal;
    return signal;
}
