#pragma once

#include <QString>

// One bit-rate rendition of a dynamically streamed video: the stream name on the
// server and its bit rate in kilobits per second.
struct MediaRendition {
    QString streamName;
    int bitrate = 0;
};
