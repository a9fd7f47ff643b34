#pragma once

#include "waveform_data/WaveDataVO.h"
#include "waveform_data/WaveFormPointVO.h"

#include <cstdint>
#include <deque>
#include <vector>

class WaveFormPartVO;

// A waveform file's samples cut into the stretches of its parts. Pure and
// thread-safe: the load runs it on the worker that parsed the file, so the main
// thread only moves finished sample chains into the parts. The parts named in the
// plan are not read here, only their addresses stored in the samples; the plan is
// taken on the main thread and checked there again before the samples are used.
class WaveFormCut {
public:
    // What the cut depends on: the sampling step and, for each part in order, the
    // frame at which the part after it opens.
    struct Plan {
        std::int64_t frequency = 1;
        std::vector<WaveFormPartVO*> parts;
        std::vector<int> nextCutFrames;
        bool operator==(const Plan&) const = default;
    };

    // One opened part's samples, already linked to each other and pointing to their
    // part; `maxValue` is the largest of their values (-infinity when none is a number).
    struct PartSamples {
        std::deque<WaveFormPointVO> points;
        double maxValue;
    };

    // The samples of each part that the data reaches, in part order: a part opens at
    // the first kept frame at or past its predecessor's cut frame.
    static std::vector<PartSamples> cut(const WaveDataVO& data, const Plan& plan);
};
