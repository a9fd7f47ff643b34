#pragma once

#include "engine/display/Sprite.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <optional>
#include <vector>

// How lines are drawn from lineStyle() on. Thickness 0 is a hairline: one device
// pixel wide whatever the scale.
struct LineStyle {
    double thickness = 0;
    QColor color = Qt::black;
    double alpha = 1;
    Qt::PenCapStyle caps = Qt::RoundCap;
    Qt::PenJoinStyle joints = Qt::RoundJoin;
};

// Vector drawing in the manner of a drawing API: set a line style and/or begin a
// fill, then move/line to points or add circles, rectangles and rounded rectangles.
// Each change of line style or fill starts a new run drawn on top of the previous
// ones; a fill closes its polylines and uses the even-odd rule (so overlapping
// shapes of one fill cut holes). Coordinates are the shape's own. The drawn area
// (strokes included) is the shape's extent and default hit area. Main thread only.
class Shape : public Sprite {
    Q_OBJECT
public:
    explicit Shape(QGraphicsItem* parent = nullptr);

    void lineStyle(const LineStyle& style);
    // No lines from now on.
    void noLineStyle();
    void beginFill(const QColor& color, double alpha = 1);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses of ellipseWidth x ellipseHeight (the full ellipse,
    // as in the usual drawing APIs); ellipseHeight < 0 means the same as the width.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    // Removes every drawing and resets the styles.
    void clear();

    bool isEmpty() const;
    // Everything drawn, as one path (fills and lines alike), in the shape's coordinates.
    QPainterPath outline() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override;

private:
    struct Run {
        QPainterPath path;
        std::optional<QPen> pen;
        std::optional<QBrush> brush;
    };
    Run& current();
    void startRun();
    void changed();
    // The extent widened to what `drawn` strokes with the run's pen.
    void grow(const Run& run, const QRectF& drawn);

    std::vector<Run> m_runs;
    std::optional<QPen> m_pen;
    std::optional<QBrush> m_brush;
    std::optional<QPointF> m_position;
    QRectF m_extent;
};
