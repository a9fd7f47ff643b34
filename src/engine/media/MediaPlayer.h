#pragma once

#include "engine/media/MediaSource.h"
#include "engine/signal.h"

#include <QImage>

// What the documentary's stream player asks of a media framework: one video played
// from a MediaSource, its capabilities, transport, time, volume, buffering, picture
// and rendition. Implemented on libmpv (MpvMediaPlayer) and, for unit tests, on the
// project clock (FakeMediaPlayer).
//
// Threading: main thread only. Notifications are dispatched on the main thread,
// between display frames, never from inside the call that caused them, except where
// an implementation says otherwise. Failures are logged by the implementation and
// nothing is thrown. A local file that cannot be opened leaves the player without media
// (can-play false), and one cut off before its duration stops where its data ends;
// either is told by failedSgnl, once for that load, with failure() saying why; a later
// load starts afresh; so does an HLS master playlist that the server gives but that is
// not one. Any other network source that cannot be opened, or breaks off, is no
// failure: the real player reports buffering while it opens the source again, for as
// long as it takes, and goes on at the position it had. The time and the end are those
// playback reached by playing.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Seconds of media to hold before playback starts or resumes after a stall.
    virtual void setBufferTime(double seconds) = 0;
    virtual double bufferTime() const = 0;
    // Play as soon as the media is loaded (and after a resume of the load).
    virtual void setAutoPlay(bool autoPlay) = 0;
    virtual bool autoPlay() const = 0;

    // Starts loading a source, replacing whatever was loaded.
    virtual void load(const MediaSource& source) = 0;
    // Why `source` cannot be played, where that is known without opening it ("<address>:
    // <reason>", for a local file that is missing or empty); empty otherwise.
    virtual QString whyUnplayable(const MediaSource& source) const = 0;
    virtual bool canPlay() const = 0;
    virtual bool canPause() const = 0;
    // Once it can seek, the media's duration is known.
    virtual bool canSeek() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    // Unloads the media; the capabilities become false.
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    virtual bool paused() const = 0;

    // Seconds; 0 while nothing is loaded.
    virtual double currentTime() const = 0;
    // Seconds; 0 until known.
    virtual double duration() const = 0;
    // 0 to 1, before the global sound volume (SoundMixer) is applied.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    virtual bool buffering() const = 0;
    // Pixel size of the picture; 0 while unknown.
    virtual double mediaWidth() const = 0;
    virtual double mediaHeight() const = 0;

    // The rendition now playing (0 for a progressive source, -1 without media) and
    // the bit rate of a rendition in kilobits per second (0 when unknown).
    virtual int currentStreamIndex() const = 0;
    virtual int bitrateForIndex(int index) const = 0;

    // The latest picture, ready for display; null while none has been decoded. A
    // paused player keeps the picture of its position.
    virtual QImage picture() const = 0;
    // True once the picture shows the position the last load, seek or rendition
    // switch went to.
    virtual bool pictureCurrent() const = 0;
    // Why the last load failed ("<address>: <reason>"); empty while it has not.
    virtual QString failure() const = 0;

    Signal<> completeSgnl;      // playback reached the end of the media
    Signal<> failedSgnl;        // the local file (or HLS playlist) of the last load cannot be played (on)
    Signal<bool> bufferingSgnl; // the buffering flag changed
    Signal<bool> canSeekSgnl;   // the can-seek capability changed
    Signal<int> switchSgnl;     // a switch to the rendition of that index happened
    Signal<double> timeSgnl;    // the current time moved during playback
    Signal<> pictureSgnl;       // a new picture is ready
};
