/*
 * Works out each size afresh on every call as a reference length times DeviceUtils::ratioH; on
 * mobile the background takes the progress bar's height instead of its own.
 */
#include "ui/FooterMetrics.h"

#include "common/DeviceUtils.h"

namespace {
constexpr double DESKTOP_BACKGROUND_HEIGHT = 120;
constexpr double FOOTER_HEIGHT = 54;
constexpr double PAUSE_SIZE = 16;
} // namespace

double FooterMetrics::backgroundHeight() {
    return DeviceUtils::isMobile() ? footerHeight() : DESKTOP_BACKGROUND_HEIGHT * DeviceUtils::ratioH;
}

double FooterMetrics::footerHeight() {
    return FOOTER_HEIGHT * DeviceUtils::ratioH;
}

double FooterMetrics::pauseSize() {
    return PAUSE_SIZE * DeviceUtils::ratioH;
}
