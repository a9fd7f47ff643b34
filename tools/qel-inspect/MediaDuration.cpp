#include "MediaDuration.h"

extern "C" {
#include <libavformat/avformat.h>
}

std::optional<double> MediaDuration::secondsOf(const QString& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    std::optional<double> seconds;
    // Some containers (a film streamed as .flv) only know their length once probed.
    if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration != AV_NOPTS_VALUE)
        seconds = double(format->duration) / AV_TIME_BASE;
    avformat_close_input(&format);
    return seconds;
}
