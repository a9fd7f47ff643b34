/*
 * Starts the close picture through the base class and listens for the loader's result. A failed
 * load adds a drawn cross as a child, so the base's box and hit area still serve the button.
 */
#include "ui/CloseButton.h"

#include "common/AssetFileNames.h"
#include "common/DeviceUtils.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/Shape.h"

namespace {
constexpr QRgb CROSS_COLOUR = 0x333333;
constexpr QRgb DISC_COLOUR = 0xFFFFFF;
// The cross's arms end this far inside the button, as a part of its size.
constexpr double CROSS_INSET = 0.3;
} // namespace

double CloseButton::size() {
    return SIZE * DeviceUtils::ratioH;
}

CloseButton::CloseButton() : FooterAsset(AssetFileNames::CLOSE_BUTTON, size(), size()) {
    loader()->completeSgnl.add([this](bool ok) {
        if (!ok)
            drawFallback();
    });
}

void CloseButton::drawFallback() {
    const double side = size();
    auto* cross = new Shape;
    cross->beginFill(QColor::fromRgb(DISC_COLOUR));
    cross->drawCircle(side / 2, side / 2, side / 2);
    cross->endFill();
    cross->lineStyle({2 * DeviceUtils::ratioH, QColor::fromRgb(CROSS_COLOUR)});
    // At a ratio of 1 the side is 32, so the arms run between 9.6 and 22.4 on both axes, within a
    // disc of radius 16.
    const double near = side * CROSS_INSET;
    const double far = side - near;
    cross->moveTo(near, near);
    cross->lineTo(far, far);
    cross->moveTo(far, near);
    cross->lineTo(near, far);
    addChild(cross);
    m_fallback = cross;
}
