#pragma once

#include "content/VideoVO.h"
#include "engine/media/MediaPlayer.h"
#include "engine/media/StandInClock.h"
#include "media/StreamEvent.h"
#include "waveform_data/CuePointVO.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class StreamVideoUI;

// Plays one video of the documentary on a MediaPlayer: a dynamic stream of the
// configured bit-rate renditions (over RTMP, or over HLS from a web server), or a
// progressive file or address. Seeks to
// named cue points, keeps the bounds of the current section between a start and an
// end cue point, preloads a later part while paused, and reports cue points (from
// the video's cue-point file, as playback passes their times), the end of the video
// (as the cue point "end"), buffering and rendition switches.
//
// Ownership: owns its MediaPlayer; the owner `ui` (may be none in tests) outlives
// it. Videos and cue points are shared records. Main thread only; events emitted
// are handled completely before the emitting call returns. Nothing here throws: a
// seek that cannot be made is logged and applied once the media can seek.
//
// A film that cannot be played (a local file missing, empty or cut off: the media
// player's failure; one over the network waits for its server instead) is told to the
// owner once, as its "Error: " line, and then stands in for itself: its time runs on
// the project clock from where it stopped, as long as the player plays, and its cue
// points are reported as that time passes them, so that the section it plays reaches
// its end cue after its own duration instead of at once. The owner keeps such films
// from being opened again (StreamVideoUI::isPlayable).
class StreamVideoPlayer {
public:
    using CuePointList = std::vector<std::shared_ptr<CuePointVO>>;

    static constexpr double BUFFER_TIME = 4;
    static constexpr double SEEK_DEAD_ZONE = 0.5;
    static constexpr double UNKNOWN_WIDTH = 1000;
    static constexpr double UNKNOWN_HEIGHT = 562;
    static constexpr int MOBILE_UPPER_STREAM_RATE = 300;

    StreamVideoPlayer(StreamVideoUI* ui, std::unique_ptr<MediaPlayer> mediaPlayer);
    StreamVideoPlayer(const StreamVideoPlayer&) = delete;
    StreamVideoPlayer& operator=(const StreamVideoPlayer&) = delete;

    std::shared_ptr<VideoVO> getVideo() const { return m_video; }
    void setVideo(const std::shared_ptr<VideoVO>& video);

    void play();
    // Opens the film paused at the start cue point without showing it, so that a later
    // play() only resumes; false, with the reason logged, for a film that cannot be
    // opened. Nothing happens to a film already opened.
    bool prepare(const std::optional<QString>& startCuePointName,
                 const std::optional<QString>& endCuePointName);
    void pause();
    void resume();
    void close();
    void seek(double offset);
    void seekToCuePoint(const std::optional<QString>& startCuePointName,
                        const std::optional<QString>& endCuePointName);
    void seekToCuePointIndex(int startIndex, const std::optional<QString>& endCuePointName);
    void preloadNextPart(int cuePointIndex);

    // Where a film of the content is played from. While streaming (Options::useRTMP),
    // the renditions `videosBitRates` of the film named `src` (its file name without
    // extension): under an http or https `videosBaseURL` the HLS master playlist
    // "<src>.m3u8", whose variants are the renditions; under an rtmp one (or any other)
    // the RTMP streams "<src>_<rate>". Otherwise `src` is the file or address of the media folder or the
    // web, played as it is.
    static MediaSource chooseSource(const QString& src);

    // Why the film cannot be opened, known without opening it (a local file that is
    // missing or empty); empty when it may open.
    QString cannotOpen() const;

    std::shared_ptr<CuePointVO> getCuePointAt(int index) const;
    std::shared_ptr<CuePointVO> getCuePointWithName(const std::optional<QString>& name) const;

    double sectionStartTime() const { return m_sectionStartTime; }
    double sectionDuration() const { return m_sectionDuration; }
    double time() const;
    double duration() const { return m_duration; }
    double volume() const { return m_mediaPlayer->volume(); }
    void setVolume(double volume) { m_mediaPlayer->setVolume(volume); }
    double mediaWidth() const;
    double mediaHeight() const;
    bool started() const { return m_started; }
    // Whether the film could not be played and its time stands in for it.
    bool standingIn() const { return m_standIn.running(); }
    const std::optional<CuePointList>& cuePoints() const { return m_cuePoints; }
    const std::optional<QString>& startCuePointName() const { return m_startCuePointName; }
    const std::optional<QString>& endCuePointName() const { return m_endCuePointName; }

    // The media now loaded, for the owner to display; null while nothing is loaded.
    MediaPlayer* mediaElement() const { return m_loaded ? m_mediaPlayer.get() : nullptr; }
    // The framework player itself (tests, the benchmark).
    MediaPlayer& mediaPlayer() const { return *m_mediaPlayer; }

    // "streamCuePointAttainded" notices.
    Signal<const StreamEvent&> streamEventSgnl;

private:
    void load(bool shown);
    void seekToPendingPart();
    void computeSectionBounds();
    void emitCuePoint(const std::shared_ptr<CuePointVO>& cuePoint);
    void onTime(double time);
    void onCanSeek(bool canSeek);
    void onBuffering(bool buffering);
    void onSwitch(int index);
    void onComplete();
    void onLoadFailed();
    void standIn(double from, bool playing);
    double startTime() const;
    void onStandInFrame();

    StreamVideoUI* m_ui;
    std::unique_ptr<MediaPlayer> m_mediaPlayer;
    std::shared_ptr<VideoVO> m_video;
    std::optional<CuePointList> m_cuePoints;
    std::optional<QString> m_startCuePointName;
    std::optional<QString> m_endCuePointName;
    double m_duration;
    double m_sectionStartTime = 0;
    double m_sectionDuration;
    bool m_started = false;
    bool m_loaded = false;
    // The part a preload asked for while the film was still opening; -1 when none.
    int m_pendingPart = -1;
    // Media time up to which cue points have been reported.
    double m_reportedUpTo = 0;
    // The film's time on the project clock while it cannot be played.
    StandInClock m_standIn;
    // cannotOpen() of the film assigned, once asked.
    mutable std::optional<QString> m_cannotOpen;
};
