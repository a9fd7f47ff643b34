#pragma once

#include "content/VideoVO.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

// Video records for the media tests, with a waveform whose cue points are given
// (seconds and names) or read from a cue-point file, as the content load leaves them.
class TestVideos {
public:
    using CueList = std::vector<std::pair<double, QString>>;

    static std::shared_ptr<VideoVO> make(const QString& fileName, const CueList& cuePoints);
    static std::shared_ptr<VideoVO> withCueFile(const QString& fileName, const QString& cuePointsPath);
    static std::shared_ptr<VideoVO> withoutCuePoints(const QString& fileName);
};
