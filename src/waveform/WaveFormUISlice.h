#pragma once

#include "engine/display/Sprite.h"

#include <QColor>
#include <QPainterPath>
#include <limits>
#include <optional>
#include <utility>

class Shape;

// One canvas of a waveform lane: the stretch of curve drawn over at most the visible
// duration, with the synthe labels put up on it. Points are given in the lane's
// coordinates and kept in the canvas's own, so what is drawn scrolls with the canvas.
// A point beyond the lane's reach (reachOf) is drawn at its edge, where it can never be
// seen: the canvas stays within a few lanes' size whatever the scale or the values. A
// band 46 pixels wide along the curve is the canvas's hit area. Once finished, the
// canvas is drawn from a cached bitmap and drawn into no more. Main thread only.
class WaveFormUISlice : public Sprite {
    Q_OBJECT
public:
    static constexpr double HIT_BAND_WIDTH = 46;
    static constexpr double BLUR = 6;
    // The points a canvas takes before the lane finishes it: its hit band is stroked
    // anew at each frame it is drawn into. About twice what the first canvas of 45 s of
    // every frame at 25 a second holds, with its history.
    static constexpr int MAX_POINTS = 4000;

    // `reach`: where points are kept, in the lane's coordinates.
    explicit WaveFormUISlice(const QRectF& reach);

    // Where a lane `width` by `height` may draw: its box, a margin to its left for the
    // ends of the curve and the blur, and a lane's height above and below, all the
    // stage a lane can lie over. A curve only moves left, so what lies further left is
    // never seen again.
    static QRectF reachOf(double width, double height);
    // `point` moved into `reach`.
    static QPointF within(const QRectF& reach, QPointF point);

    // Blurs the canvas, or takes the blur off; nothing on phones and tablets.
    void setBlurred(bool blurred);
    // The line of the curve from now on: `thickness` 0 is a hairline.
    void setLineStyle(unsigned thickness, QRgb color);
    void moveTo(QPointF lanePoint);
    void lineTo(QPointF lanePoint);
    // Brings the hit area up to the curve drawn so far; the lane asks once a frame, not
    // at every point (a band of a few hundred points is stroked anew each time).
    void refreshHitArea();
    // Erases the curve and its band.
    void clear();
    // The points given since the canvas was begun or cleared.
    int pointCount() const { return m_pointCount; }
    bool full() const { return m_pointCount >= MAX_POINTS; }
    // Sets the end time and freezes the canvas into its bitmap.
    void finish(double time);
    bool finished() const { return endTime != std::numeric_limits<double>::max(); }
    // Whether a point of the scene lies on the curve or its band.
    bool hits(QPointF scenePoint) const;

    // The holder of the curve and the labels.
    Sprite* canvas() const;

    // Lane clock readings: when the canvas was begun, and finished (the largest real
    // while it is drawn into).
    double startTime = 0;
    double endTime = std::numeric_limits<double>::max();
    unsigned thickness = 0;
    QRgb color = 0;

private:
    QPointF toCanvas(QPointF lanePoint) const { return within(m_reach, lanePoint) - pos(); }

    QRectF m_reach;
    int m_pointCount = 0;
    Shape* m_canvas;
    QPainterPath m_band;
    bool m_bandChanged = false;
    std::optional<std::pair<unsigned, QRgb>> m_lineStyle;
};
