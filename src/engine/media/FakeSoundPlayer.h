#pragma once

#include "engine/media/SoundPlayer.h"

class FrameDriver;

// A SoundPlayer for unit tests, on the project clock: a sound of the given length
// whose position advances with the current FrameDriver's frames while it plays,
// starts over for each repeat and completes after the last one. Lives within the
// life of the FrameDriver that was current at its construction.
class FakeSoundPlayer : public SoundPlayer {
public:
    explicit FakeSoundPlayer(double soundDuration = 10);
    ~FakeSoundPlayer() override;

    void play(const QString& url, int repeatCount = 1, double startSeconds = 0) override;
    void pause() override { m_paused = true; }
    void resume() override { m_paused = false; }
    void close() override;
    bool playing() const override { return m_open && !m_paused; }
    double position() const override { return m_position; }
    double duration() const override { return m_open ? m_soundDuration : 0; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    QString failure() const override { return m_failure; }

    // --- test controls ---
    // The sound's server stops answering (true) or answers again (false): the position
    // stands still meanwhile.
    void setWaiting(bool waiting);
    // The sound cannot be played: it falls silent and tells failedSgnl.
    void fail(const QString& reason = "loading failed");

    const QString& url() const { return m_url; }
    int repeatCount() const { return m_repeatCount; }
    int playsDone() const { return m_playsDone; }

private:
    void onFrame();

    FrameDriver& m_driver;
    Signal<>::ListenerId m_frameListener;
    double m_lastFrameTime;
    double m_soundDuration;
    QString m_url;
    QString m_failure;
    bool m_open = false;
    bool m_waiting = false;
    bool m_paused = false;
    double m_position = 0;
    double m_volume = 1;
    int m_repeatCount = 1;
    int m_playsDone = 0;
};
