/*
 * Turns a rendition index into the address to open and a bandwidth ceiling in bits per second.
 */
#include "engine/media/MediaSource.h"

#include <algorithm>
#include <limits>

QString MediaSource::addressOf(int renditionIndex) const {
    // A progressive source ignores the index: even -1 gives its address.
    if (kind == Kind::Progressive)
        return url;
    if (renditionIndex < 0 || renditionIndex >= int(renditions.size()))
        return {};
    return kind == Kind::Hls ? url : url + renditions[renditionIndex].streamName;
}

int MediaSource::variantBandwidthCeilingOf(int renditionIndex) const {
    const int rate = bitrateOf(renditionIndex);
    if (rate <= 0)
        return 0;
    long long ceiling = (static_cast<long long>(rate) + SOUND_KBPS_AT_MOST) * 1100;
    // With rates 500 and 800, the ceiling for 500 starts at 756 * 1100 = 831600 and drops to
    // 799999.
    for (const MediaRendition& rendition : renditions)
        if (rendition.bitrate > rate)
            ceiling = std::min(ceiling, rendition.bitrate * 1000LL - 1);
    return int(std::min(ceiling, (long long)std::numeric_limits<int>::max()));
}
