#pragma once

#include "engine/io/Paths.h"
#include "engine/media/MediaRendition.h"

#include <QString>
#include <vector>

// What a MediaPlayer is asked to play: one progressive address (a local file path or an
// http(s) address), or one video in bit-rate renditions, of which the player picks and
// switches itself: over RTMP each rendition is a stream of the server application
// (`url` followed by the stream name), over HLS `url` is the master playlist whose
// variants are the renditions, told apart by the bandwidth each advertises.
struct MediaSource {
    enum class Kind { Progressive, DynamicStreaming, Hls };

    static MediaSource progressive(const QString& url) { return {Kind::Progressive, url, {}}; }
    static MediaSource dynamicStreaming(const QString& serverUrl, std::vector<MediaRendition> renditions) {
        return {Kind::DynamicStreaming, serverUrl, std::move(renditions)};
    }
    static MediaSource hls(const QString& masterPlaylistUrl, std::vector<MediaRendition> renditions) {
        return {Kind::Hls, masterPlaylistUrl, std::move(renditions)};
    }

    // The address to open for a rendition: the RTMP server address followed by the
    // stream name, the master playlist of every rendition over HLS, or the progressive
    // address itself; empty for an index out of range.
    QString addressOf(int renditionIndex) const;

    // Kilobits per second of a rendition; 0 for a progressive source or an index
    // out of range.
    int bitrateOf(int renditionIndex) const {
        if (renditionIndex < 0 || renditionIndex >= int(renditions.size()))
            return 0;
        return renditions[renditionIndex].bitrate;
    }

    // The most bits per second that the HLS variant of a rendition may advertise, so
    // that the richest variant at most that is the rendition's own: below the next
    // higher rate of the list, and at most what FFmpeg's HLS muxer advertises for the
    // rate with a sound of SOUND_KBPS_AT_MOST (a tenth over the two rates), as the list
    // may name only some of the master playlist's variants (a phone's single rate). 0 for
    // an index out of range.
    static constexpr int SOUND_KBPS_AT_MOST = 256;
    int variantBandwidthCeilingOf(int renditionIndex) const;

    // Whether the player picks among renditions (RTMP and HLS) rather than playing one
    // address.
    bool hasRenditions() const { return kind != Kind::Progressive; }

    // Every dynamic stream and an http(s) progressive address come over a network; any
    // other progressive source is a local file.
    bool onNetwork() const { return hasRenditions() || Paths::isWebAddress(url); }

    Kind kind = Kind::Progressive;
    QString url;
    std::vector<MediaRendition> renditions;
};
