#pragma once

#include "doc/DocParts.h"

#include <functional>

class IBufferingListener;
class StreamOnScreen;
struct StreamEvent;

// Puts the section now on screen onto the screen's layers when it begins: its curtain
// and halo, its curves, its sound, its streams (the one heard by default or the one
// heard before), its subtitles and the introduction's skip button; the curves then
// follow the stream at every start, switch and resume. It also fades between the graph
// (the halo and the curves) and the bare film, as the section's start, the curtain and
// the mediator ask. It reads the screen's parts at each call; main thread.
class SectionPresenter {
public:
    // `buffering` hears that nothing waits for data once a section's sound starts;
    // `soundEnded` is called when a section's sound has ended.
    SectionPresenter(const DocParts& parts, StreamOnScreen& streams, IBufferingListener& buffering,
                     std::function<void()> soundEnded)
        : m_parts(parts), m_streams(streams), m_buffering(buffering), m_soundEnded(std::move(soundEnded)) {}

    void present();
    void onStreamStart(const StreamEvent& event);

    // Seconds of fade in, after `delay` seconds; the graph shows only in a section that
    // has curves.
    void showGraph(double duration);
    void showVideo(double duration, double delay = 0);

private:
    void showOverlays();
    void showWaveForms();
    void playAudio();
    void playVideos();
    void prepareSubtitles();
    void placeSkipButton();

    const DocParts& m_parts;
    StreamOnScreen& m_streams;
    IBufferingListener& m_buffering;
    std::function<void()> m_soundEnded;
};
