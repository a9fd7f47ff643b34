#pragma once

#include <QPainterPath>
#include <QRgb>

class QGraphicsItem;
class QGraphicsPathItem;

// A few seconds of a pan lane's curve, heard and unheard, in paths of their own drawn
// from the stretch's start time: as the curve scrolls the stretch only moves, and its
// picture is kept (a device cache), so that a frame draws again only the stretches whose
// samples changed, those at the curve's ends. Owns its two path items, children of the
// lane. Main thread only.
class PanCurveStretch {
public:
    static constexpr double SECONDS = 5;

    PanCurveStretch(QGraphicsItem* lane, QRgb playedColor, QRgb nonPlayedColor, double alpha,
                    double thickness);
    ~PanCurveStretch();
    PanCurveStretch(const PanCurveStretch&) = delete;
    PanCurveStretch& operator=(const PanCurveStretch&) = delete;

    // Takes the paths, drawn again only where they differ from those it shows.
    void setPaths(const QPainterPath& played, const QPainterPath& nonPlayed);
    // Puts the stretch's start at x on the lane.
    void placeAt(double x);

private:
    QGraphicsPathItem* m_played;
    QGraphicsPathItem* m_nonPlayed;
};
