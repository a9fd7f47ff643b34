#pragma once

#include <QString>
#include <vector>

// The switch between the two streams of the dual video view alone, on the real libmpv
// with the local test films BENCH_A and BENCH_B: the time from switchVideoForward (the
// hidden stream preloaded at its next cue point) and from switchVideoBack (the hidden
// stream paused where it was left) until the other stream's picture is ready for the
// display; and the time from the first play to the first picture.
class StreamSwitches {
public:
    struct Result {
        QString failure; // what went wrong; empty when measured
        std::vector<double> forward, back, forwardToMovingPicture;
        double firstPictureMs = 0;
    };

    explicit StreamSwitches(QString mediaFolder) : m_mediaFolder(std::move(mediaFolder)) {}

    Result run(int switchesEachWay);

private:
    QString m_mediaFolder;
};
