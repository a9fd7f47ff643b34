/*
 * Turns the text of a master playlist into a list of bandwidths with resolved addresses, and picks
 * one entry of such a list by a bit rate ceiling. The list keeps the order of the text, and the
 * pick is an index into the very list passed in.
 */
#include "engine/media/HlsMasterPlaylist.h"

#include <QList>
#include <QRegularExpression>

namespace {
const QByteArray BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const QByteArray PLAYLIST_TAG = "#EXTM3U";
const QByteArray VARIANT_TAG = "#EXT-X-STREAM-INF:";

// BANDWIDTH, not AVERAGE-BANDWIDTH, at the start of the attributes or after a comma.
long long bandwidthOf(const QByteArray& attributes) {
    static const QRegularExpression bandwidth(QStringLiteral("(?:^|,)\\s*BANDWIDTH=(\\d+)"));
    // Without a match the captured text is empty and toLongLong() gives 0, as it does for a number
    // too large.
    return bandwidth.match(QString::fromLatin1(attributes)).captured(1).toLongLong();
}
} // namespace

std::vector<HlsMasterPlaylist::Variant> HlsMasterPlaylist::variantsOf(const QByteArray& text,
                                                                      const QUrl& address) {
    std::vector<Variant> variants;
    // A byte-order mark before the tag is one FFmpeg allows too.
    const QList<QByteArray> lines =
        (text.startsWith(BYTE_ORDER_MARK) ? text.mid(BYTE_ORDER_MARK.size()) : text).split('\n');
    // split() gives one element even for empty text, so front() is valid.
    if (!lines.front().trimmed().startsWith(PLAYLIST_TAG))
        return variants;
    bool variantOpen = false;
    long long bandwidth = 0;
    for (const QByteArray& untrimmed : lines) {
        const QByteArray line = untrimmed.trimmed();
        if (line.startsWith(VARIANT_TAG)) {
            variantOpen = true;
            // A second tag before any address replaces the first one's bandwidth.
            bandwidth = bandwidthOf(line.mid(VARIANT_TAG.size()));
        } else if (variantOpen && !line.isEmpty() && !line.startsWith('#')) {
            variants.push_back({bandwidth, address.resolved(QUrl(QString::fromUtf8(line)))});
            variantOpen = false;
        }
    }
    return variants;
}

// With bandwidths 800, 2000 and 5000, a ceiling of 3000 gives index 1 and one of 500 gives 0.
// Among equals the first wins.
int HlsMasterPlaylist::variantPlayedAt(const std::vector<Variant>& variants, long long ceiling) {
    int richest = -1;
    int poorest = -1;
    for (int i = 0; i < int(variants.size()); ++i) {
        const long long bandwidth = variants[size_t(i)].bandwidth;
        if (poorest < 0 || bandwidth < variants[size_t(poorest)].bandwidth)
            poorest = i;
        if (bandwidth <= ceiling && (richest < 0 || bandwidth > variants[size_t(richest)].bandwidth))
            richest = i;
    }
    return richest >= 0 ? richest : poorest;
}
