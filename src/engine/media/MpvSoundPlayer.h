#pragma once

#include "engine/media/SoundPlayer.h"

#include <memory>

class MpvHandle;
struct mpv_event;

// A SoundPlayer on an audio-only libmpv core (no video decoding, no window). Repeats
// are libmpv's loop count, so the sound loops without a gap. Position is the cached
// playback time; completion is the end of the last loop. A sound that fails to open
// is logged ("Error: " with its address and the reason) and never completes. Main
// thread only.
class MpvSoundPlayer : public SoundPlayer {
public:
    MpvSoundPlayer();
    ~MpvSoundPlayer() override;

    void play(const QString& url, int repeatCount = 1, double startSeconds = 0) override;
    void pause() override;
    void resume() override;
    void close() override;
    bool playing() const override { return m_open && !m_paused; }
    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    void setVolume(double volume) override;
    double volume() const override;

private:
    void handleEvent(const mpv_event& event);

    std::unique_ptr<MpvHandle> m_mpv;
    QString m_url;
    // The load of the sound now played, and whether libmpv has taken it.
    unsigned long long m_loadCommand = 0;
    bool m_loadTaken = true;
    bool m_open = false;
    bool m_paused = false;
    double m_position = 0;
    double m_duration = 0;
};
