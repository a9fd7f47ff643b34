#pragma once

#include <QString>

// The tutorials. For now only the class-wide image paths the content reader sets
// (they may hold the "l10n" placeholder); the view grows here.
class TutorialUI {
public:
    static inline QString singleWaveform;
    static inline QString doubleWaveformStart;
    static inline QString doubleWaveformEnd;
    static inline QString panViewDisplayed;
};
