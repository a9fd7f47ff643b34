#pragma once

#include "doc/DocParts.h"

#include <functional>
#include <memory>

class CuePointVO;
class StreamOnScreen;
class Timer;
class VideoVO;
class WaveFormPartVO;

// The moves between the two streams of a section: forward to the other stream at a part
// of its curve (past its last part, on to the next section), back within the switch-back
// window, a seek by a label of either curve, and the other stream waiting, loaded, at the
// part that a switch would play. A film that cannot be played is never switched to: the
// stream playing goes on. It reads the screen's parts at each call; main thread.
class StreamSwitcher {
public:
    // `passOn` asks for the next section.
    StreamSwitcher(const DocParts& parts, StreamOnScreen& streams, std::function<void()> passOn)
        : m_parts(parts), m_streams(streams), m_passOn(std::move(passOn)) {}

    // While it runs, a cue point preloads nothing: the viewer may still switch back.
    void setSwitchBackTimer(const Timer* timer) { m_switchBack = timer; }

    void switchForward(int partIndex);
    void switchBack();
    void seekToPart(int waveFormIndex, WaveFormPartVO* part);
    // A cue point of the stream on screen: its curve follows, and the other stream
    // waits at the part that comes next.
    void followCuePoint(const std::shared_ptr<CuePointVO>& cuePoint);
    void preloadNextPart();
    bool isOtherStreamPlayable() const;

private:
    bool canSwitchTo(const std::shared_ptr<VideoVO>& video) const;

    const DocParts& m_parts;
    StreamOnScreen& m_streams;
    std::function<void()> m_passOn;
    const Timer* m_switchBack = nullptr;
};
