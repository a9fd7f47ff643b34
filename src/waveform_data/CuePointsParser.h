#pragma once

#include "common/ReadProblemVO.h"
#include "waveform_data/CuePointVO.h"

#include <QByteArray>
#include <memory>
#include <vector>

// Reads a cue-point file: every `CuePoint` child of the root, in order, with `Time`
// in milliseconds and `Name` (lowered); a byte-order mark and comments are allowed.
// Returns none, with a problem, when the file does not parse. An entry whose time is
// not a finite, non-negative number is left out; a name that comes twice is kept;
// both are problems with their line.
// Any thread.
class CuePointsParser {
public:
    using CuePointList = std::vector<std::shared_ptr<CuePointVO>>;

    static std::optional<CuePointList> parse(const QByteArray& text, VideoVO* video, const QString& fileName,
                                             std::vector<ReadProblemVO>* problems = nullptr);
};
