#pragma once

#include "engine/signal.h"

#include <QStringList>
#include <memory>

class MpvHandle;
class MpvPictureRenderer;
struct mpv_event;

// Another variant of the HLS film a MpvMediaPlayer plays, opened on a core of its own,
// paused and unseen at a moment ahead of the one playing, so that the player changes
// rendition by taking this core over as its own playback reaches that moment: the
// picture goes on from one variant to the other with no frame missing, black or from
// another moment, and with no pause. (Within one core libmpv cannot: a new hls-bitrate
// is only read by the next open, and a video track chosen again mid-play, like a new
// open, holds the picture while the variant's segment comes and is decoded, a few
// hundred milliseconds; a new open also shows the film's first picture meanwhile.)
//
// The core comes made, its properties observed, as the player's own cores are; it is
// handed back whole by takeCore(), or let go with this once the event loop is back (its
// own events may be under way). Its notices come between events, never from within
// libmpv's, so that a listener may take the core over or drop this. Main thread only.
class HlsVariantStandby {
public:
    // Opens `loadCommand` (a loadfile of the master playlist with the variant's
    // options) on `core`, paused at `at` seconds.
    HlsVariantStandby(std::unique_ptr<MpvHandle> core, int renditionIndex, const QStringList& loadCommand,
                      double at);
    ~HlsVariantStandby();
    HlsVariantStandby(const HlsVariantStandby&) = delete;
    HlsVariantStandby& operator=(const HlsVariantStandby&) = delete;

    int renditionIndex() const { return m_renditionIndex; }
    // The moment it waits at, seconds.
    double at() const { return m_at; }
    // Whether its picture of that moment is drawn.
    bool ready() const { return m_ready; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // Waits at another moment (the one playing went past the first).
    void moveTo(double at);

    // The core and its pictures, for the player to go on with; this is spent then.
    std::unique_ptr<MpvHandle> takeCore();
    std::unique_ptr<MpvPictureRenderer> takeRenderer();

    Signal<> readySgnl;  // ready() became true
    Signal<> failedSgnl; // the variant could not be opened

private:
    void handleEvent(const mpv_event& event);
    void drawPicture();
    void tellLater(Signal<>& signal);

    // Held by the notices on their way, which this outlives or not.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<MpvHandle> m_core;
    std::unique_ptr<MpvPictureRenderer> m_renderer;
    int m_renditionIndex;
    double m_at;
    // The command that moves it, and whether libmpv has taken it: a restart before
    // that is one of an earlier command.
    unsigned long long m_command = 0;
    bool m_commandTaken = false;
    bool m_restarted = false;
    bool m_ready = false;
    double m_width = 0;
    double m_height = 0;
};
