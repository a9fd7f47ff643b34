#pragma once

#include "engine/media/MediaPlayer.h"
#include "engine/media/RenditionSwitcher.h"

#include <vector>

class FrameDriver;

// A MediaPlayer for unit tests, on the project clock: while it plays, its media time
// advances with the current FrameDriver's frames and reaches the end of the media.
// The test plays the network and the decoder: it finishes the load (duration, size,
// seekability), raises or ends stalls, and reads what the player was asked to do.
// Dynamic sources follow the same RenditionSwitcher rule as the real player.
//
// Transport calls never notify inside the call (time and the end come with the
// frames); the test's own controls dispatch at once. Unlike the real player it does
// not apply the global sound volume. Lives within the life of the FrameDriver that
// was current at its construction.
class FakeMediaPlayer : public MediaPlayer {
public:
    FakeMediaPlayer();
    ~FakeMediaPlayer() override;

    void setBufferTime(double seconds) override { m_bufferTime = seconds; }
    double bufferTime() const override { return m_bufferTime; }
    void setAutoPlay(bool autoPlay) override { m_autoPlay = autoPlay; }
    bool autoPlay() const override { return m_autoPlay; }

    void load(const MediaSource& source) override;
    // The answer set by the test (unplayableReason), for any source.
    QString whyUnplayable(const MediaSource& source) const override {
        return unplayableReason.isEmpty() ? QString() : source.url + ": " + unplayableReason;
    }
    bool canPlay() const override { return m_loaded; }
    bool canPause() const override { return m_loaded; }
    bool canSeek() const override { return m_canSeek; }

    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    bool paused() const override { return !m_playing; }

    double currentTime() const override { return m_time; }
    double duration() const override { return m_duration; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    bool buffering() const override { return m_buffering; }
    double mediaWidth() const override { return m_width; }
    double mediaHeight() const override { return m_height; }

    int currentStreamIndex() const override { return m_streamIndex; }
    int bitrateForIndex(int index) const override { return m_source.bitrateOf(index); }

    QImage picture() const override { return m_picture; }
    bool pictureCurrent() const override { return m_loaded; }
    QString failure() const override { return m_failure; }

    // --- test controls ---
    // The media has loaded: it can play and, when seekable, seek (canSeekSgnl).
    // With autoplay on, playback starts.
    void finishLoad(double duration, double width = 0, double height = 0, bool seekable = true);
    // Playback waits for data (true) or goes on (false); a stall of a dynamic
    // stream steps its rendition down.
    void setStalled(bool stalled);
    // The source of the load cannot be played: the player is left without media and
    // tells failedSgnl, failure() giving its address and `reason`.
    void failLoad(const QString& reason = "loading failed");

    // What whyUnplayable() gives as the reason; empty: every source may be played.
    QString unplayableReason;

    const MediaSource& source() const { return m_source; }
    bool loaded() const { return m_loaded; }
    int loadCount() const { return m_loadCount; }
    const std::vector<double>& seeks() const { return m_seeks; }

private:
    void onFrame();
    void setBuffering(bool buffering);
    void switchTo(int index);

    FrameDriver& m_driver;
    Signal<>::ListenerId m_frameListener;
    double m_lastFrameTime;
    RenditionSwitcher m_switcher;
    MediaSource m_source;
    QString m_failure;
    double m_bufferTime = 0;
    bool m_autoPlay = false;
    bool m_loaded = false;
    bool m_canSeek = false;
    bool m_playing = false;
    bool m_stalled = false;
    bool m_buffering = false;
    bool m_ended = false;
    double m_time = 0;
    double m_duration = 0;
    double m_volume = 1;
    double m_width = 0;
    double m_height = 0;
    int m_streamIndex = -1;
    int m_loadCount = 0;
    std::vector<double> m_seeks;
    QImage m_picture;
};
