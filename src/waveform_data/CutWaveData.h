#pragma once

#include "common/ReadProblemVO.h"
#include "waveform_data/WaveDataVO.h"
#include "waveform_data/WaveFormCut.h"

#include <vector>

// A waveform file as parsed and cut into its parts' samples on a worker, with the plan
// it was cut by, for the main thread to check and take.
struct CutWaveData {
    WaveDataVO data;
    WaveFormCut::Plan plan;
    std::vector<WaveFormCut::PartSamples> samples;
    // What the reading found odd, for the main thread's log.
    std::vector<ReadProblemVO> problems;
};
