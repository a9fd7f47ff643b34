/*
 * Draws a curve and, alongside it, a wider band for the pointer. moveTo and lineTo clamp each lane
 * point to the reach, shift it by the slice's position, then feed the result to both the visible
 * shape and the band path. The band becomes the hit area only when refreshHitArea runs, so until
 * then the hit area lags behind the curve.
 */
#include "waveform/WaveFormUISlice.h"

#include "common/DeviceUtils.h"
#include "engine/display/Filters.h"
#include "engine/display/Shape.h"

#include <QGraphicsBlurEffect>
#include <QPainterPathStroker>
#include <algorithm>

WaveFormUISlice::WaveFormUISlice(const QRectF& reach) : m_reach(reach), m_canvas(new Shape) {
    m_canvas->setHandCursor(true);
    addChild(m_canvas);
}

QRectF WaveFormUISlice::reachOf(double width, double height) {
    const double margin = HIT_BAND_WIDTH * DeviceUtils::ratioH + BLUR;
    // With ratioH 1 the margin is 46 + 6 = 52, so a 1000 by 100 lane reaches from x -52 to 1052
    // and from y -100 to 200.
    return {-margin, -height, width + 2 * margin, 3 * height};
}

QPointF WaveFormUISlice::within(const QRectF& reach, QPointF point) {
    return {std::clamp(point.x(), reach.left(), reach.right()),
            std::clamp(point.y(), reach.top(), reach.bottom())};
}

Sprite* WaveFormUISlice::canvas() const {
    return m_canvas;
}

void WaveFormUISlice::setBlurred(bool blurred) {
    if (DeviceUtils::isMobile())
        return;
    if (blurred)
        Filters::blur(this, BLUR)->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    else
        Filters::clear(this);
}

// Each change of style starts a new run of the drawing: a style set again is kept.
void WaveFormUISlice::setLineStyle(unsigned lineThickness, QRgb lineColor) {
    if (m_lineStyle == std::make_pair(lineThickness, lineColor))
        return;
    m_lineStyle = std::make_pair(lineThickness, lineColor);
    // fromRgb ignores the alpha byte, so a color such as 0x333333 comes out opaque.
    m_canvas->lineStyle({double(lineThickness), QColor::fromRgb(lineColor)});
}

void WaveFormUISlice::moveTo(QPointF lanePoint) {
    const QPointF point = toCanvas(lanePoint);
    m_canvas->moveTo(point.x(), point.y());
    ++m_pointCount;
    // On phones and tablets the band runs on without breaks, easier to touch.
    if (!DeviceUtils::isMobile() || m_band.elementCount() == 0)
        m_band.moveTo(point);
}

void WaveFormUISlice::lineTo(QPointF lanePoint) {
    const QPointF point = toCanvas(lanePoint);
    m_canvas->lineTo(point.x(), point.y());
    ++m_pointCount;
    m_band.lineTo(point);
    m_bandChanged = true;
}

void WaveFormUISlice::clear() {
    m_canvas->clear();
    m_pointCount = 0;
    // Forgotten so that the same style, set again after clearing, reaches the canvas instead of
    // being skipped as unchanged.
    m_lineStyle.reset();
    m_band = QPainterPath();
    // Without this, refreshHitArea could return early and leave the erased curve's band as the hit
    // area.
    m_bandChanged = true;
    refreshHitArea();
}

void WaveFormUISlice::finish(double time) {
    endTime = time;
    setCacheAsBitmap(true);
}

void WaveFormUISlice::refreshHitArea() {
    if (!m_bandChanged)
        return;
    m_bandChanged = false;
    QPainterPathStroker stroker;
    stroker.setWidth(HIT_BAND_WIDTH * DeviceUtils::ratioH);
    m_canvas->setHitArea(stroker.createStroke(m_band));
}

bool WaveFormUISlice::hits(QPointF scenePoint) const {
    return m_canvas->shape().contains(m_canvas->mapFromScene(scenePoint));
}
