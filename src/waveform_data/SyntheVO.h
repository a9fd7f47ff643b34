#pragma once

#include <QString>

class WaveFormPartVO;

// A short text pinned to a moment of a waveform part (or a caption over the video).
// `part` is not owned: the part of whose `synthes` it is a member, none for video
// synthes; a random part made from that part takes it over.
class SyntheVO {
public:
    SyntheVO(QString title, QString firstCaption, QString secondCaption, double time, double duration,
             double position)
        : title(std::move(title)), firstCaption(std::move(firstCaption)),
          secondCaption(std::move(secondCaption)), time(time), duration(duration), position(position) {}

    bool hasText() const { return !title.isEmpty() || !firstCaption.isEmpty() || !secondCaption.isEmpty(); }

    QString title;
    QString firstCaption;
    QString secondCaption;
    double time;
    double duration;
    double position;
    bool displayed = false;
    // Cached by the pan view's waveform page.
    double globalTime_ = 0;
    double y_ = 0;
    WaveFormPartVO* part = nullptr;
};
