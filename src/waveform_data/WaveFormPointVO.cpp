/*
 * Derives a sample's times and scaled value from its part, and grows the chain when a reader steps
 * past its end.
 */
#include "waveform_data/WaveFormPointVO.h"

#include "common/Options.h"
#include "waveform_data/WaveFormPartVO.h"

double WaveFormPointVO::partTime() const {
    // The cast keeps fractions: index 5 at 25 fps, step 1, gives 0.2.
    return part ? double(index) / part->fps * Options::pointsFrequency : 0;
}

double WaveFormPointVO::globalTime() const {
    return partTime() + (part ? part->startTime : 0);
}

double WaveFormPointVO::relativeValue() const {
    return part ? part->getRelativeValue(value, index) : 0;
}

WaveFormPointVO* WaveFormPointVO::getNext() {
    if (!next && part)
        part->appendNewPoint();
    return next;
}
