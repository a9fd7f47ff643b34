#pragma once

#include "engine/media/SoundPlayer.h"
#include "engine/media/StandInClock.h"

// Silence of a given length in place of a sound that cannot be played, so that what
// waits for the sound's end (a section of sound) comes after the time the sound would
// have taken: its position runs on the project clock while it plays, and it completes
// once, at its end. The address and repeat count are kept but nothing is loaded. Main
// thread only; it must not outlive the frame driver current when it plays.
class StandInSound : public SoundPlayer {
public:
    explicit StandInSound(double seconds);

    void play(const QString& url, int repeatCount = 1, double startSeconds = 0) override;
    void pause() override { m_clock.setPlaying(false); }
    void resume() override { m_clock.setPlaying(m_clock.running()); }
    void close() override { m_clock.stop(); }
    bool playing() const override { return m_clock.running() && m_clock.playing(); }
    double position() const override { return m_clock.time(); }
    double duration() const override { return m_seconds; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    QString failure() const override { return {}; }

private:
    void onTick(double seconds);

    StandInClock m_clock;
    double m_seconds;
    double m_volume = 1;
    bool m_forever = false;
};
