#pragma once

#include "engine/media/ReconnectBackoff.h"
#include "engine/media/SoundPlayer.h"

#include <memory>

class MpvHandle;
struct mpv_event;

// A SoundPlayer on an audio-only libmpv core (no video decoding, no window). Repeats
// are libmpv's loop count, so the sound loops without a gap. Position is the cached
// playback time; completion is the end of the last loop. A sound that fails to open
// is logged ("Error: " with its address and the reason) and never completes: one on
// the network, or one whose file ends more than EARLY_END_SECONDS before its duration
// (its connection dropped), waits for its server and is opened again at its position
// after each wait of ReconnectBackoff on the project clock; a local one fails. An
// address of another protocol (MpvHandle::mayOpen) is never given to libmpv: it is
// logged and fails. Main thread only.
class MpvSoundPlayer : public SoundPlayer {
public:
    static constexpr double EARLY_END_SECONDS = 1;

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
    QString failure() const override { return m_failure; }

private:
    void handleEvent(const mpv_event& event);
    void load(double startSeconds);
    void onEnd(const mpv_event& event);
    void cannotPlay(int error);
    void refuse();
    void waitForServer();
    bool onNetwork() const;

    std::unique_ptr<MpvHandle> m_mpv;
    QString m_url;
    // Counts the plays and closes, so that a refusal told later is of the sound refused.
    unsigned long long m_plays = 0;
    // The load of the sound now played, and whether libmpv has taken it.
    unsigned long long m_loadCommand = 0;
    bool m_loadTaken = true;
    QString m_failure;
    ReconnectBackoff m_reconnect;
    bool m_waiting = false;
    bool m_open = false;
    bool m_paused = false;
    double m_position = 0;
    double m_duration = 0;
};
