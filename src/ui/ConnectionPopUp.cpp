/*
 * Shows and hides one picture by switching its mouse input and fading its opacity together; a
 * click takes the same hide() path.
 */
#include "ui/ConnectionPopUp.h"

#include "common/AssetFileNames.h"
#include "common/DeviceUtils.h"
#include "engine/display/OpacityTween.h"

namespace {
const QString& PICTURE = AssetFileNames::CONNECTION;
} // namespace

double ConnectionPopUp::popUpWidth() {
    return 495 * DeviceUtils::ratioH;
}
double ConnectionPopUp::popUpHeight() {
    return 286 * DeviceUtils::ratioH;
}

ConnectionPopUp::ConnectionPopUp() : FooterAsset(PICTURE, popUpWidth(), popUpHeight(), false) {
    setOpacity(0);
    setMouseEnabled(false);
    eventSgnl.add([this](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            hide();
    });
}

void ConnectionPopUp::show() {
    setMouseEnabled(true);
    setHandCursor(true);
    fadeTo(1);
}

void ConnectionPopUp::hide() {
    // Input goes before the fade starts, so a notice still fading out no longer takes clicks.
    setMouseEnabled(false);
    setHandCursor(false);
    fadeTo(0);
}

void ConnectionPopUp::centreIn(double width, double height) {
    // At a ratio of 1, a 1000 x 600 screen puts the corner at (252.5, 157).
    setPos((width - popUpWidth()) / 2, (height - popUpHeight()) / 2);
}

void ConnectionPopUp::fadeTo(double alpha) {
    fadeOpacity(this, alpha, FADE_SECONDS);
}
