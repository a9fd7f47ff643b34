#pragma once

#include "engine/media/HlsVariantChecks.h"
#include "engine/media/HlsVariantHandover.h"
#include "engine/media/MediaPlayer.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/PlayedPosition.h"
#include "engine/media/ReconnectBackoff.h"
#include "engine/media/RenditionSwitcher.h"
#include "engine/time/Timer.h"

#include <QUrl>
#include <map>
#include <memory>

class MpvPictureRenderer;
struct mpv_event;

// A MediaPlayer on its own libmpv core (vo=libmpv, exact seeks, kept open at the
// end). Its pictures are drawn by MpvPictureRenderer whenever libmpv says a frame is
// ready, so a paused, pre-seeked player has its picture at hand. Dynamic streaming opens one rendition at a
// time and reopens another at the same position when RenditionSwitcher decides: over RTMP the rendition's own
// stream address, over HLS the master playlist, with libmpv told which of its variants
// to play (see MediaSource::variantBandwidthCeilingOf).
//
// The buffer time is libmpv's wait for cached media after a stall
// (cache-pause-wait). Buffering is reported from load to the first picture, from a seek or rendition
// switch until playback restarts, while playback waits for data, and while a network
// stream that broke off is opened again. Properties are observed and cached, so reads
// never wait on the core. Main thread only.
//
// Positions are believed as PlayedPosition says: after an open, a seek or a rendition
// switch, only once playback has restarted there, and then as steps of playing. The end
// of the file is believed only where playing reached it, within EARLY_END_SECONDS of the
// duration.
//
// A variant playlist of an HLS film that the server does not have is no failure:
// FFmpeg plays another variant without a word, so HlsVariantCheck finds such variants
// as the film first opens (HlsVariantChecks), and their renditions are withdrawn; one
// playing gives way to the next lower one left (the next higher when none is), said in
// the developer log.
//
// Every source that fails to open is logged ("Error: " with its address and libmpv's
// reason). libmpv gives one reason (loading failed) for a missing file, an address the
// server refuses and one it cannot reach, so where the source lives decides:
// - a network source (MediaSource::onNetwork) that cannot be opened, or ends before
//   playing reached its end (over RTMP libmpv tells a dropped connection, and a seek it
//   could not make, as the end of the file, with no error; over HLS FFmpeg's reader
//   skips the segments it cannot have, so the film ends where what was read ahead runs
//   out), waits for its server: the player keeps its position, reports buffering, opens
//   a stream that broke off again at once, and then after each
//   wait of ReconnectBackoff on the project clock, for as long as it takes; once it
//   plays again it seeks to the position kept, and buffering ends. It never fails but
//   in one way: an HLS master playlist that the server gives but that FFmpeg cannot
//   read as one (libmpv: unrecognized file format; a variant playlist it names that
//   playlist (unrecognized file format)": waiting mends no such file.
// - a local file that cannot be opened, or ends before its duration (cut off), has
//   failed: failure() says why, failedSgnl is dispatched once for that load, and
//   nothing is tried again. One that could not be opened leaves the player without
//   media (can-play false); one cut off keeps its last picture and position.
// - an address of another protocol (MpvHandle::mayOpen) is never given to libmpv: it
//   fails as a local file that cannot be opened, and whyUnplayable says so.
class MpvMediaPlayer : public MediaPlayer {
public:
    static constexpr double EARLY_END_SECONDS = 1;
    // How far before an exact seek's target the data is asked for, so that it starts at
    // a keyframe before the target: in a file, exact seeks otherwise land one frame late
    // before a keyframe; over RTMP the server, and over HLS FFmpeg's reader, start at the
    // first keyframe after the time asked for, so the lead covers the renditions'
    // keyframe interval (2 s).
    static constexpr double FILE_SEEK_LEAD_SECONDS = 0.1;
    static constexpr double STREAM_SEEK_LEAD_SECONDS = 2.5;
    // A dynamic stream playing that has not restarted this long after an open, a seek or
    // a switch steps its rendition down, as after a stall.
    static constexpr double RESTART_STALL_SECONDS = 4;

    MpvMediaPlayer();
    // On a core made ahead (makeCore), perhaps on another thread. Main thread.
    explicit MpvMediaPlayer(MpvHandle::Core core);
    ~MpvMediaPlayer() override;
    // A core with the players' options: any thread.
    static MpvHandle::Core makeCore();

    void setBufferTime(double seconds) override;
    double bufferTime() const override { return m_bufferTime; }
    void setAutoPlay(bool autoPlay) override;
    bool autoPlay() const override { return m_autoPlay; }
    // A player that opens a film only to warm its core up says the film's faults in the
    // developer log alone: the open that shows the film says them to its maker.
    void setWarming(bool warming) { m_warming = warming; }

    void load(const MediaSource& source) override;
    QString whyUnplayable(const MediaSource& source) const override;
    bool canPlay() const override { return m_loaded; }
    bool canPause() const override { return m_loaded; }
    bool canSeek() const override { return m_canSeek; }

    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    bool paused() const override { return m_paused; }

    double currentTime() const override { return m_position.position(); }
    double duration() const override { return m_duration; }
    void setVolume(double volume) override;
    double volume() const override;
    bool buffering() const override { return m_buffering; }
    double mediaWidth() const override { return m_width; }
    double mediaHeight() const override { return m_height; }

    int currentStreamIndex() const override { return m_streamIndex; }
    int bitrateForIndex(int index) const override { return m_source.bitrateOf(index); }

    QImage picture() const override;
    bool pictureCurrent() const override { return m_pictureCurrent; }
    QString failure() const override { return m_failure; }

private:
    void handleEvent(const mpv_event& event);
    void handleProperty(const char* name, const void* data, int format);
    // Takes libmpv's frame (MpvPictureRenderer::render) and tells it.
    void render(bool force);
    void positionCommand(const QStringList& args, double target);
    // Opens the rendition m_streamIndex of m_source.
    void open();
    void switchRendition(int index);
    // Goes on at rendition `index` from the position: over HLS, once playing, by a
    // change of variant on a second core; otherwise by opening it again.
    void changeRendition(int index);
    void onVariantsMissing(const std::map<int, QUrl>& missing);
    std::unique_ptr<HlsVariantHandover> makeHandover();
    // Takes the core of the variant an HLS rendition change goes to, and goes on with it.
    void takeCore(HlsVariantHandover::Variant& variant);
    void goOnWith(const HlsVariantHandover::Variant& variant);
    void onVariantFailed(int index);
    // A change of variant under way gives way to a reopen of that variant.
    void abandonHandover();
    // The load command of rendition `index`, opening at `start` seconds when not negative.
    QStringList loadCommandOf(int index, double start) const;
    void setMediaSize(double width, double height);
    void updateBuffering();
    void postBufferingUpdate();
    void updateCanSeek();
    void onEndReached();
    void onRestartTooSlow();
    void onOpenFailed(int error);
    void fail(const QString& reason);
    // A load that never reaches libmpv fails with `failure`, between frames.
    void failBeforeOpening(const QString& failure);
    // An "Error: " line, to the maker or, while warming, to the developer log.
    void sayProblem(const QString& line) const;
    void reconnectLater();
    void reset();

    explicit MpvMediaPlayer(std::unique_ptr<MpvHandle> mpv);

    std::unique_ptr<MpvHandle> m_mpv;
    std::unique_ptr<MpvPictureRenderer> m_renderer;
    // Over HLS, the change of rendition under way, until the player goes on with the variant.
    std::unique_ptr<HlsVariantHandover> m_handover;
    // Over HLS, which renditions' variant playlists the server lacks (from the load on).
    std::shared_ptr<HlsVariantChecks::Listener> m_variantCheck;

    MediaSource m_source;
    RenditionSwitcher m_switcher;
    double m_bufferTime = 0;
    bool m_autoPlay = false;
    bool m_warming = false;
    bool m_loaded = false;
    bool m_canSeek = false;
    bool m_paused = true;
    // The position played, and whether a load, seek or switch waits for its restart.
    PlayedPosition m_position;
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
    // Seeks are offered once the media says it can seek, its playback has started and
    // its length is known: libmpv refuses a seek before that, an RTMP stream sought
    // before its first packets lands at its end, and the listeners bound the section by
    // the length, which over HLS libmpv can tell after the restart.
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
    Timer m_restartWatch{RESTART_STALL_SECONDS};
    QString m_failure;
    double m_duration = 0;
    double m_width = 0;
    double m_height = 0;
    int m_streamIndex = -1;
    bool m_pictureCurrent = false;
    // Whether the log has said when this load's film first moved.
    bool m_movingPictureTold = false;
};
