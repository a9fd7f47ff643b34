#pragma once

#include "waveform_data/CueNames.h"

#include <QString>

class VideoVO;

// A named instant of a video, read from a cue-point file. `video` is the video the
// file's waveform belongs to (not owned; none for an audio's waveform).
class CuePointVO {
public:
    CuePointVO(VideoVO* video, double time, const QString& name, int index = -1)
        : video(video), name(CueNames::lowered(name)), time(time), index(index) {}

    VideoVO* video;
    QString name;
    double time;
    int index;
};
