#pragma once

#include "engine/signal.h"

#include <QString>

// A streamed sound (an MP3 file or address): plays as it loads, a given number of
// times or without end, with pause, resume, position and a completion notice.
// Implemented on an audio-only libmpv handle (MpvSoundPlayer) and, for unit tests,
// on the project clock (FakeSoundPlayer).
//
// Threading: main thread only; notifications are dispatched on the main thread, never
// from inside a call of this interface. A sound that cannot be played is logged
// ("Error: " with its address and the reason): a network sound that cannot be opened,
// or breaks off, waits for its server (waitingSgnl) and plays on where it was when the
// server answers; a local file that cannot be played fails (failedSgnl) and stays
// silent. Neither completes.
class SoundPlayer {
public:
    static constexpr int FOREVER = 0;

    virtual ~SoundPlayer() = default;

    // Starts loading url and plays it repeatCount times (FOREVER: without end), from
    // startSeconds on the first play.
    virtual void play(const QString& url, int repeatCount = 1, double startSeconds = 0) = 0;
    virtual void pause() = 0;
    // Goes on from where pause() left it.
    virtual void resume() = 0;
    // Unloads the sound; it will not complete.
    virtual void close() = 0;
    virtual bool playing() const = 0;
    // Seconds into the current play; 0 before it starts.
    virtual double position() const = 0;
    // Seconds of one play of the sound; 0 until known.
    virtual double duration() const = 0;
    // 0 to 1, before the global volume (SoundMixer).
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    // Why the sound failed ("<address>: <reason>"); empty while it has not.
    virtual QString failure() const = 0;

    // Every play has ended (never dispatched for FOREVER).
    Signal<> completeSgnl;
    // A network sound waits for its server (true), or plays on again (false).
    Signal<bool> waitingSgnl;
    // A local sound cannot be played.
    Signal<> failedSgnl;
};
