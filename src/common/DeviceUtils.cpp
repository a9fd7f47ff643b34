/*
 * Settles whether the player behaves as a phone or tablet build, and so whether the stage ratios
 * or a scaled window fit the reference layout.
 */
#include "common/DeviceUtils.h"

#include "common/Options.h"
#include "engine/Log.h"
#include "engine/display/Stage.h"

#include <QtGlobal>

bool DeviceUtils::isMobile() {
    if (m_mobileOverride)
        return *m_mobileOverride;
    return qgetenv("QEL_MOBILE") == "1";
}

std::optional<QSizeF> DeviceUtils::windowScaleReference() {
    if (isMobile() || !Options::scaleWithWindow)
        return std::nullopt;
    return QSizeF(REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

void DeviceUtils::setStageSize(const Stage& stage) {
    if (isMobile()) {
        // Each axis has its own ratio: a 2048 x 1152 stage gives 2 and 1.5.
        ratioH = stage.stageWidth() / REFERENCE_WIDTH;
        ratioV = stage.stageHeight() / REFERENCE_HEIGHT;
    }
    Log::debug("ratioH :: " + QString::number(ratioH));
    Log::debug("ratioV :: " + QString::number(ratioV));
}
