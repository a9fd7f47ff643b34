/*
 * Records a stretch of curve twice: as lines on a child shape and as a path from which the touch
 * area is stroked. Points are shifted by the slice's current position, so it must be placed before
 * drawing. Adding a line only marks the path as changed; the hit area stays as it was until
 * refreshHitArea runs.
 */
#include "waveform/WaveFormUISlice.h"

#include "common/DeviceUtils.h"
#include "engine/display/Filters.h"
#include "engine/display/Shape.h"

#include <QGraphicsBlurEffect>
#include <QPainterPathStroker>

WaveFormUISlice::WaveFormUISlice() : m_canvas(new Shape) {
    m_canvas->setHandCursor(true);
    addChild(m_canvas);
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
    m_canvas->lineStyle({double(lineThickness), QColor::fromRgb(lineColor)});
}

void WaveFormUISlice::moveTo(QPointF lanePoint) {
    // With the slice at x = -50, a lane point at x = 700 is kept as 750.
    const QPointF point = toCanvas(lanePoint);
    m_canvas->moveTo(point.x(), point.y());
    // On phones and tablets the band runs on without breaks, easier to touch.
    if (!DeviceUtils::isMobile() || m_band.elementCount() == 0)
        m_band.moveTo(point);
}

void WaveFormUISlice::lineTo(QPointF lanePoint) {
    const QPointF point = toCanvas(lanePoint);
    m_canvas->lineTo(point.x(), point.y());
    m_band.lineTo(point);
    m_bandChanged = true;
}

void WaveFormUISlice::clear() {
    m_canvas->clear();
    // Forgetting the style lets the next setLineStyle through even if it repeats the last one.
    m_lineStyle.reset();
    m_band = QPainterPath();
    m_bandChanged = true;
    refreshHitArea();
}

void WaveFormUISlice::finish(double time) {
    // Replacing the largest double is what turns finished() true.
    endTime = time;
    setCacheAsBitmap(true);
}

void WaveFormUISlice::refreshHitArea() {
    if (!m_bandChanged)
        return;
    m_bandChanged = false;
    QPainterPathStroker stroker;
    // This is the full width: at a ratio of 1 the band reaches 23 pixels to either side.
    stroker.setWidth(HIT_BAND_WIDTH * DeviceUtils::ratioH);
    m_canvas->setHitArea(stroker.createStroke(m_band));
}

bool WaveFormUISlice::hits(QPointF scenePoint) const {
    return m_canvas->shape().contains(m_canvas->mapFromScene(scenePoint));
}
