#pragma once

#include "engine/io/Paths.h"
#include "engine/media/MediaRendition.h"

#include <QString>
#include <vector>

// What a MediaPlayer is asked to play: either one progressive address (a local file
// path or an http(s) address), or an RTMP server application address with a list of
// renditions of the same video, of which the player picks and switches itself.
struct MediaSource {
    enum class Kind { Progressive, DynamicStreaming };

    static MediaSource progressive(const QString& url) { return {Kind::Progressive, url, {}}; }
    static MediaSource dynamicStreaming(const QString& serverUrl, std::vector<MediaRendition> renditions) {
        return {Kind::DynamicStreaming, serverUrl, std::move(renditions)};
    }

    // The address to open for a rendition (the server address followed by the stream
    // name), or the progressive address itself.
    QString addressOf(int renditionIndex) const {
        if (kind == Kind::Progressive)
            return url;
        if (renditionIndex < 0 || renditionIndex >= int(renditions.size()))
            return {};
        return url + renditions[renditionIndex].streamName;
    }

    // Kilobits per second of a rendition; 0 for a progressive source or an index
    // out of range.
    int bitrateOf(int renditionIndex) const {
        if (renditionIndex < 0 || renditionIndex >= int(renditions.size()))
            return 0;
        return renditions[renditionIndex].bitrate;
    }

    // Every dynamic stream and an http(s) progressive address come over a network; any
    // other progressive source is a local file.
    bool onNetwork() const { return kind == Kind::DynamicStreaming || Paths::isWebAddress(url); }

    Kind kind = Kind::Progressive;
    QString url;
    std::vector<MediaRendition> renditions;
};
