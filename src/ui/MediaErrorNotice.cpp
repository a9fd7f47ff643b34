/*
 * Draws a message on a band as wide as the stage, fades both in, holds them and fades them out. A
 * new text and a new width both go through layOut(), because the wrapped text decides the band's
 * height.
 */
#include "ui/MediaErrorNotice.h"

#include "common/DeviceUtils.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Shape.h"
#include "engine/display/TextLabel.h"

namespace {
const QColor BAND(20, 20, 20);
constexpr double BAND_ALPHA = 0.8;
const QColor TEXT(255, 255, 255);
constexpr double MARGIN = 12;
constexpr double FONT_SIZE = 15;
} // namespace

MediaErrorNotice::MediaErrorNotice(double width, double) : m_width(width) {
    setOpacity(0);
    setMouseEnabled(false);
    m_band = new Shape;
    addChild(m_band);
    m_text = new TextLabel;
    m_text->setFontFamily("HelveticaMedium");
    m_text->setFontSize(FONT_SIZE * DeviceUtils::ratioH);
    m_text->setColor(TEXT);
    addChild(m_text);
    layOut();
}

void MediaErrorNotice::show(const QString& message) {
    m_text->setText(message);
    layOut();
    // The end of the fade in starts the fade out, whose delay is the time the message stays: 0.5 +
    // 8 + 0.5 = 9 seconds in all.
    fadeOpacity(this, 1, FADE_SECONDS, {.onComplete = [this] {
                    fadeOpacity(this, 0, FADE_SECONDS, {.delay = SHOW_SECONDS});
                }});
}

void MediaErrorNotice::onResize(double width, double) {
    m_width = width;
    layOut();
}

QString MediaErrorNotice::message() const {
    return m_text->text();
}

void MediaErrorNotice::layOut() {
    const double margin = MARGIN * DeviceUtils::ratioH;
    m_text->setWrapWidth(m_width - 2 * margin);
    m_text->setPos(margin, margin);
    // The band is translucent, so the old rectangle has to go before the new one is drawn.
    m_band->clear();
    m_band->beginFill(BAND, BAND_ALPHA);
    m_band->drawRect(0, 0, m_width, m_text->boundingRect().height() + 2 * margin);
    m_band->endFill();
}
