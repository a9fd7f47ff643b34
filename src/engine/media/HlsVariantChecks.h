#pragma once

#include "engine/media/MediaSource.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

class HlsVariantCheck;

// The checks of the run's HLS films for variant playlists the server lacks
// (HlsVariantCheck), one per film and its renditions, shared by every open of it: the
// screen's warmed players and its streams open the same film several times. A complete
// answer is kept for the rest of the run; one that is not (the server did not answer
// in time, or not at all) is asked for again by the next open, as the server may have
// come back. Main thread only.
class HlsVariantChecks {
public:
    using Missing = std::map<int, QUrl>;
    using Listener = std::function<void(const Missing&)>;

    // `listener` is told, once, between events, the renditions of `source` whose variant
    // playlist is missing, when some are, for as long as the caller holds the pointer
    // returned.
    [[nodiscard]] static std::shared_ptr<Listener> ask(const MediaSource& source, Listener listener);
    // Forgets every answer kept (tests).
    static void forget();

private:
    static void onFinished(const QString& film);
};
