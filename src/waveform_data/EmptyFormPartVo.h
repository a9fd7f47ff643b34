#pragma once

#include "waveform_data/WaveFormPartVO.h"

// The part a lane without a waveform plays: no cue points, synthes or axis points,
// and a flat curve.
class EmptyFormPartVo : public WaveFormPartVO {
public:
    EmptyFormPartVo() : WaveFormPartVO({}, {}) {}
    double getPoint(int) override { return 0; }
};
