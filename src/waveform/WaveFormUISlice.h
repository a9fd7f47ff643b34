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
// A band 46 pixels wide along the curve is the canvas's hit area. Once finished, the
// canvas is drawn from a cached bitmap and drawn into no more. Main thread only.
class WaveFormUISlice : public Sprite {
    Q_OBJECT
public:
    static constexpr double HIT_BAND_WIDTH = 46;
    static constexpr double BLUR = 6;

    WaveFormUISlice();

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
    QPointF toCanvas(QPointF lanePoint) const { return lanePoint - pos(); }

    Shape* m_canvas;
    QPainterPath m_band;
    bool m_bandChanged = false;
    std::optional<std::pair<unsigned, QRgb>> m_lineStyle;
};
