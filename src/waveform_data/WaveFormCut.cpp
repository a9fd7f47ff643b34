/*
 * Walks the file's points once in file order, drops those off the sampling step, and links each
 * kept one into the chain of the part open at that moment.
 */
#include "waveform_data/WaveFormCut.h"

#include <algorithm>
#include <limits>

namespace {
void append(WaveFormCut::PartSamples& samples, WaveFormPartVO* part, int index, double value) {
    WaveFormPointVO* previous = samples.points.empty() ? nullptr : &samples.points.back();
    WaveFormPointVO& point = samples.points.emplace_back(part, index, value);
    point.previous = previous;
    if (previous)
        previous->next = &point;
    // The running maximum stands first because std::max then keeps it when the value is not a
    // number.
    samples.maxValue = std::max(samples.maxValue, value);
}
} // namespace

std::vector<WaveFormCut::PartSamples> WaveFormCut::cut(const WaveDataVO& data, const Plan& plan) {
    std::vector<PartSamples> cut;
    // Never grown past this: moving a chain's deque must not move its samples.
    cut.reserve(plan.parts.size());
    // Frames are 32-bit in the file; their differences are taken in 64 bits.
    std::int64_t nextCutFrame = -1;
    std::int64_t partStartFrame = 0;
    for (const WaveDataVO::Point& point : data.points) {
        const std::int64_t frame = std::int64_t(point.frame) - data.delta;
        // With a delta of 10 and a frequency of 4, file frames 10 and 14 become 0 and 4 and stay,
        // while 12 becomes 2 and is skipped.
        if (frame % plan.frequency != 0)
            continue;
        // Starting from -1, the first kept frame at 0 or later opens the first part.
        if (frame >= nextCutFrame) {
            if (cut.size() == plan.parts.size())
                break;
            nextCutFrame = plan.nextCutFrames[cut.size()];
            cut.push_back({{}, -std::numeric_limits<double>::infinity()});
            partStartFrame = frame;
        }
        if (!cut.empty())
            append(cut.back(), plan.parts[cut.size() - 1], int((frame - partStartFrame) / plan.frequency),
                   point.value);
    }
    return cut;
}
