#pragma once

#include "../shared/WindowedPlayer.h"

#include <QPointF>
#include <QRegion>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class StreamVideoPlayer;

// The whole player in this process, started by its poster's window button on the
// two-stream section 4-1 of the shipped documentary (local media, or streamed as the
// options given say), its pointer moved
// by mouse events posted to its window: the time from the move that ends a slow hover
// over the other stream's curve until the window has painted that stream's picture.
//
// The viewer's first hover moves the story on to the other stream, which the section
// opened, paused, when it started. The hovers after it
// come within the switch-back window and flip between the two streams, each paused in
// place; every twelfth waits for the window to run out, so that it moves the story on
// to the other stream preloaded at its next part. While the pointer rests on the
// playing curve, the halo over the film fades down and lets it through.
//
// Then the right arrow walks on through the programme, and the first hover of each
// two-stream section with curves to hover is measured the same way, 3 s after the
// section's first picture, the pointer having rested on the curve heard for half of
// that time.
class HoverSwitches {
public:
    struct Result {
        QString failure; // what went wrong; empty when measured
        // Switches to a stream whose picture was ready (paused in place or preloaded)
        // while the film showed through the halo; while the opaque halo hid it, so that
        // its picture is drawn once the halo's fade lets it through; and to a stream
        // that had to open or seek first.
        std::vector<double> filmShowing, filmUnderHalo, streamNotReady;
        // The first switch of each two-stream section, 4-1's included.
        std::vector<double> firstSwitches;
    };

    // Reads the shipped data beside binFolder; writes the options that start the
    // programme at the section into documentsFolder, where the player looks for them,
    // with `streaming`, the options that stream the films when they do.
    HoverSwitches(QString binFolder, QString documentsFolder, ShippedOptions::Values streaming = {});

    Result run(int switches);

private:
    QString start();
    QString measureFirstSwitches(Result& result);
    struct Hover {
        double milliseconds;
        std::vector<double> Result::*kind;
    };
    std::optional<Hover> hoverOverTheOtherCurve();
    bool showsAnotherStream(const StreamVideoPlayer* before, const QRegion& painted) const;

    WindowedPlayer m_player;
    ShippedOptions::Values m_streaming;
};
