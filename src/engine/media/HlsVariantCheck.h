#pragma once

#include "engine/media/HlsMasterPlaylist.h"
#include "engine/media/MediaSource.h"
#include "engine/signal.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

class QNetworkReply;

// Which renditions of an HLS film have their variant playlist missing on the server,
// found beside libmpv's own open of the film: FFmpeg's HLS reader skips a variant whose
// playlist it cannot have and plays another one, and libmpv tells no bit rate per
// track, so the player could not tell the rendition it plays. The master playlist is
// read once, and the variant playlist each rendition plays (the one libmpv takes at the
// rendition's hls-bitrate) asked for once; a rendition whose playlist the server says
// it does not have (an answer of 4xx) is missing.
//
// Bounded in time: what has not answered within TIMEOUT_MS counts as there. So does
// everything when the master playlist cannot be had or is not one, which the player's
// open says itself (an outage is waited for, a file that is not a playlist fails). The
// answer is complete when the master playlist and every variant asked for answered, so
// that the server may be asked again where it did not. One film's check serves every
// open of it (HlsVariantChecks). Main thread only; dropping this drops its requests.
class HlsVariantCheck {
public:
    static constexpr int TIMEOUT_MS = 3000;

    explicit HlsVariantCheck(const MediaSource& source);
    ~HlsVariantCheck();
    HlsVariantCheck(const HlsVariantCheck&) = delete;
    HlsVariantCheck& operator=(const HlsVariantCheck&) = delete;

    // The renditions missing: their indexes, each with the address of its missing playlist.
    const std::map<int, QUrl>& missing() const { return m_missing; }
    bool complete() const { return m_complete; }

    // Once, when the answer is known (from within the answer or the timeout: this is
    // not to be dropped then).
    Signal<> finishedSgnl;

private:
    QNetworkReply* ask(const QUrl& address);
    void onMasterPlaylist(QNetworkReply* reply);
    void onVariantPlaylist(QNetworkReply* reply);
    void finish();

    MediaSource m_source;
    // The connections' context: it goes first, so no answer comes to a check half gone.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    QTimer m_timeout;
    std::vector<QNetworkReply*> m_replies;
    // The variant playlists still asked for, with the renditions each is played for.
    std::map<QNetworkReply*, std::vector<int>> m_asked;
    std::map<int, QUrl> m_missing;
    bool m_finished = false;
    bool m_complete = true;
};
