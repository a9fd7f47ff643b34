#pragma once

#include "ui/FooterAsset.h"

// The notice that the network is lost, centred over a screen: the picture
// "assets/l10n/connection.png" in the viewer's language, invisible and letting the
// pointer through until shown; shown, it fades in, shows a hand and a click on it
// hides it again. Fades run on the project clock; a new one replaces the one before.
// Main thread only.
class ConnectionPopUp : public FooterAsset {
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.5;

    ConnectionPopUp();

    void show();
    void hide();
    // Centres the notice in a screen of that size.
    void centreIn(double width, double height);

    // Pixels: 495 x 286 at the reference size, scaled by the device ratio.
    static double popUpWidth();
    static double popUpHeight();

private:
    void fadeTo(double alpha);
};
