#pragma once

#include <QByteArray>
#include <QUrl>
#include <vector>

// The variants a master playlist of HLS lists, as FFmpeg's HLS reader takes them: each
// `#EXT-X-STREAM-INF` line with its advertised BANDWIDTH, and the address on the next
// line that is neither empty nor a tag, resolved against the master playlist's own.
class HlsMasterPlaylist {
public:
    struct Variant {
        long long bandwidth; // bits per second; 0 when the line gives none
        QUrl playlist;
    };

    // The variants of `text`, read from `address`: none when the text does not begin as
    // a playlist does (#EXTM3U) or lists no variant.
    static std::vector<Variant> variantsOf(const QByteArray& text, const QUrl& address);

    // The variant libmpv plays when told hls-bitrate `ceiling`: the richest that
    // advertises at most that, the poorest when none does; -1 without variants.
    static int variantPlayedAt(const std::vector<Variant>& variants, long long ceiling);
};
