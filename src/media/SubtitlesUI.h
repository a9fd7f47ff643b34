#pragma once

#include <QString>

// The subtitles layer of the documentary screen. For now only its class-wide label,
// set by the content reader; the view grows here.
class SubtitlesUI {
public:
    // The label of the skip button shown with the introduction's subtitles.
    static inline QString skipText;
};
