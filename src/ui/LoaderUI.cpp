/*
 * Centres a buffering indicator on the stage and fades the layer that holds it. Layer and
 * indicator start invisible; the end of a completed show() makes both visible, and hide() only
 * lowers the opacity, so later fades work through opacity alone.
 */
#include "ui/LoaderUI.h"

#include "common/AnimatedAssetNames.h"
#include "common/DeviceUtils.h"
#include "engine/display/OpacityTween.h"
#include "ui/FooterAsset.h"
#include "ui/FooterMetrics.h"

LoaderUI::LoaderUI(double stageWidth, double stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight),
      m_indicator(new FooterAsset(DeviceUtils::isMobile() ? AnimatedAssetNames::MOBILE_LOADER
                                                          : AnimatedAssetNames::LOADER,
                                  FooterMetrics::pauseSize(), FooterMetrics::pauseSize(), false)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    setOpacity(0);
    setVisible(false);
    m_indicator->setVisible(false);
    addChild(m_indicator);
    placeIndicator();
}

void LoaderUI::show(double delay) {
    placeIndicator();
    // The first fade in runs unseen, and the layer appears at its end: with the defaults, 0.25 +
    // 0.5 = 0.75 seconds after the call.
    fadeTo(1, delay, [this] {
        setVisible(true);
        m_indicator->setVisible(true);
        placeIndicator();
    });
}

void LoaderUI::hide(double delay) {
    fadeTo(0, delay);
}

void LoaderUI::onResize(double width, double height) {
    m_stageWidth = width;
    m_stageHeight = height;
    placeIndicator();
}

void LoaderUI::placeIndicator() {
    const double size = FooterMetrics::pauseSize();
    m_indicator->onResize(size, size);
    // Half of the space left over on each axis: an indicator of 40 on a 1024 x 768 stage goes to
    // (492, 364).
    m_indicator->setPos((m_stageWidth - size) / 2, (m_stageHeight - size) / 2);
}

void LoaderUI::fadeTo(double opacity, double delay, std::function<void()> onComplete) {
    TweenOptions options;
    options.delay = delay;
    options.onComplete = std::move(onComplete);
    fadeOpacity(this, opacity, FADE_SECONDS, std::move(options));
}
