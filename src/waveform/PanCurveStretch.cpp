/*
 * Splits a curve's changes in two: setPaths() alters the shapes, placeAt() only their position, so
 * that scrolling can reuse the cached pictures. Both items move together and share one origin.
 */
#include "waveform/PanCurveStretch.h"

#include <QGraphicsPathItem>
#include <QPen>

namespace {
QGraphicsPathItem* curveIn(QRgb color, double alpha, double thickness, QGraphicsItem* lane) {
    auto* curve = new QGraphicsPathItem(lane);
    QColor line = QColor::fromRgb(color);
    line.setAlphaF(alpha);
    curve->setPen(QPen(line, thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    curve->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    return curve;
}

void setIfChanged(QGraphicsPathItem& curve, const QPainterPath& path) {
    // An equal path leaves the item and its cached picture untouched.
    if (curve.path() != path)
        curve.setPath(path);
}
} // namespace

PanCurveStretch::PanCurveStretch(QGraphicsItem* lane, QRgb playedColor, QRgb nonPlayedColor, double alpha,
                                 double thickness)
    : m_played(curveIn(playedColor, alpha, thickness, lane)),
      m_nonPlayed(curveIn(nonPlayedColor, alpha, thickness, lane)) {}

PanCurveStretch::~PanCurveStretch() {
    // The lane, as parent, would delete these items too, so a stretch must be destroyed before its
    // lane.
    delete m_played;
    delete m_nonPlayed;
}

void PanCurveStretch::setPaths(const QPainterPath& played, const QPainterPath& nonPlayed) {
    setIfChanged(*m_played, played);
    setIfChanged(*m_nonPlayed, nonPlayed);
}

void PanCurveStretch::placeAt(double x) {
    m_played->setX(x);
    m_nonPlayed->setX(x);
}
