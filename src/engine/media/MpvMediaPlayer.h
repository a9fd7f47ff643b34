#pragma once

#include "engine/media/MediaPlayer.h"
#include "engine/media/ReconnectBackoff.h"
#include "engine/media/RenditionSwitcher.h"

#include <atomic>
#include <memory>

class MpvHandle;
struct mpv_event;
struct mpv_render_context;

// A MediaPlayer on its own libmpv core (vo=libmpv, exact seeks, kept open at the
// end). Pictures come through libmpv's software render API into a 64-byte-aligned
// RGB32 image, rendered on the main thread without waiting for the frame's due time
// whenever libmpv says a frame is ready, so a paused, pre-seeked player has its
// picture at hand. Dynamic streaming opens one rendition address at a time and
// reopens another at the same position when RenditionSwitcher decides.
//
// The buffer time is libmpv's wait for cached media after a stall
// (cache-pause-wait). Buffering is reported from load to the first picture, from a seek or rendition
// switch until playback restarts, while playback waits for data, and while a network
// stream that broke off is opened again. Properties are observed and cached, so reads
// never wait on the core. Main thread only.
//
// Every source that fails to open is logged ("Error: " with its address and libmpv's
// reason). libmpv gives one reason (loading failed) for a local file that is missing,
// an address the server refuses and one it cannot reach, so what came before tells a
// failed load from a lost connection:
// - a source that has not opened since its load (no first picture shown) has failed:
//   the player stays without media (can-play false), dispatches failedSgnl, and
//   nothing is tried again;
// - a network source (MediaSource::onNetwork) that has opened has lost its
//   connection when it cannot be opened again, or when it ends more than
//   EARLY_END_SECONDS before its duration: over RTMP libmpv tells a dropped connection
//   as the end of the file, with no error, where the data ran out. The player keeps
//   its position and capabilities, reports buffering, and opens the stream again after
//   each wait of ReconnectBackoff on the project clock, for as long as it takes; once
//   it plays again it seeks to the position kept, and buffering ends.
// A local file never loses its connection: one that ends early has ended.
class MpvMediaPlayer : public MediaPlayer {
public:
    static constexpr double EARLY_END_SECONDS = 1;

    MpvMediaPlayer();
    ~MpvMediaPlayer() override;

    void setBufferTime(double seconds) override;
    double bufferTime() const override { return m_bufferTime; }
    void setAutoPlay(bool autoPlay) override;
    bool autoPlay() const override { return m_autoPlay; }

    void load(const MediaSource& source) override;
    bool canPlay() const override { return m_loaded; }
    bool canPause() const override { return m_loaded; }
    bool canSeek() const override { return m_canSeek; }

    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    bool paused() const override { return m_paused; }

    double currentTime() const override { return m_time; }
    double duration() const override { return m_duration; }
    void setVolume(double volume) override;
    double volume() const override;
    bool buffering() const override { return m_buffering; }
    double mediaWidth() const override { return m_width; }
    double mediaHeight() const override { return m_height; }

    int currentStreamIndex() const override { return m_streamIndex; }
    int bitrateForIndex(int index) const override { return m_source.bitrateOf(index); }

    QImage picture() const override { return m_picture; }
    bool pictureCurrent() const override { return m_pictureCurrent; }

private:
    void handleEvent(const mpv_event& event);
    void handleProperty(const char* name, const void* data, int format);
    void createRenderContext();
    void freeRenderContext();
    void scheduleRender();
    void render(bool force);
    void positionCommand(const QStringList& args);
    void open(const QString& address);
    void switchRendition(int index);
    void setMediaSize(double width, double height);
    void updateBuffering();
    void postBufferingUpdate();
    void updateCanSeek();
    void onEndReached();
    bool brokeOff() const;
    void onOpenFailed();
    void postLoadFailure();
    void reconnectLater();
    void reset();

    std::unique_ptr<MpvHandle> m_mpv;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_renderPending{false};

    MediaSource m_source;
    RenditionSwitcher m_switcher;
    double m_bufferTime = 0;
    bool m_autoPlay = false;
    bool m_loaded = false;
    bool m_canSeek = false;
    bool m_paused = true;
    bool m_restarting = false; // from load, seek or switch until playback restarts
    // The last command that moves the position (load, seek), and whether libmpv has
    // taken it: a restart reported before that is one of an earlier command.
    unsigned long long m_positionCommand = 0;
    bool m_positionCommandTaken = true;
    // The last load or stop, and whether libmpv has taken it: until then, a file
    // loaded or failed is the one loaded before.
    unsigned long long m_loadCommand = 0;
    bool m_loadTaken = true;
    // Where a rendition switch goes on, once the new rendition has loaded; negative
    // when none is pending. (Opening an RTMP stream at a start time lands at its end.)
    double m_resumeAt = -1;
    // Seeks are offered once the media says it can seek and its playback has
    // started: libmpv refuses a seek before that, and an RTMP stream sought before
    // its first packets lands at its end.
    bool m_seekable = false;
    bool m_playbackStarted = false;
    bool m_pendingSwitch = false;
    bool m_waitingForData = false;
    bool m_buffering = false;
    bool m_ended = false;
    // A network stream that lost its connection, opened again after the backoff's
    // waits until it plays at m_resumeAt.
    bool m_reconnecting = false;
    ReconnectBackoff m_reconnect;
    double m_time = 0;
    double m_duration = 0;
    double m_width = 0;
    double m_height = 0;
    int m_streamIndex = -1;
    QImage m_picture;
    bool m_pictureCurrent = false;
};
