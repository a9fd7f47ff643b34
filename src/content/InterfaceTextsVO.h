#pragma once

#include <QString>

// The texts of the screen's own parts that the content file gives, for the device
// the player runs on ("" where the file has none). The tutorial entries are picture
// paths that may hold the "l10n" placeholder; the rest are shown or opened as they are.
// Views take what they need from this record when they are built.
struct InterfaceTextsVO {
    // Tutorial pictures.
    QString singleWaveform;
    QString doubleWaveformStart;
    QString doubleWaveformEnd;
    QString panViewDisplayed;
    // The pan view's header line.
    QString panHeader;
    // The label of the skip button shown with the introduction's subtitles.
    QString skipText;
    // Share addresses; "" opens nothing.
    QString facebookURL;
    QString twitterURL;
};
