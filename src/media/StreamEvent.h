#pragma once

#include "content/VideoVO.h"
#include "waveform_data/CuePointVO.h"

#include <QString>
#include <memory>

// A notice of the streams: a cue point of a player's video was reached (or the
// video ended, as the cue point "end"), or the current stream (re)started, from a
// cue point or, without one, from where it was. Bubbling and cancellable, like the
// display's notices.
struct StreamEvent {
    static inline const QString CUEPOINT_ATTAINED = QStringLiteral("streamCuePointAttainded");
    static inline const QString START = QStringLiteral("streamStrat");

    QString type;
    std::shared_ptr<VideoVO> video;
    std::shared_ptr<CuePointVO> cuePoint;
    bool bubbles = true;
    bool cancelable = true;
    bool cancelled = false;

    void preventDefault() { cancelled = true; }
};
