/*
 * Records drawing calls as a list of runs, each a path with copies of the pen and brush in force
 * when it began, and paints them in that order. A style change opens a new run, and m_position
 * carries the pen's place across. The extent is kept alongside: moves and lines widen it step by
 * step, while closed shapes and clear() measure all runs again.
 */
#include "engine/display/Shape.h"

#include <QPainter>

namespace {
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

QRectF strokedBounds(const QRectF& drawn, const std::optional<QPen>& pen) {
    // A stroke lies half outside its path, so a pen of width 4 adds 2 on each side. Anything
    // thinner than 1, hairlines included, counts as 1 and adds 0.5.
    const double half = pen ? std::max(pen->widthF(), 1.0) / 2 : 0;
    return drawn.adjusted(-half, -half, half, half);
}
} // namespace

Shape::Shape(QGraphicsItem* parent) : Sprite(parent) {}

void Shape::lineStyle(const LineStyle& style) {
    QPen pen(withAlpha(style.color, style.alpha), std::max(0.0, style.thickness), Qt::SolidLine, style.caps,
             style.joints);
    pen.setCosmetic(style.thickness <= 0);
    m_pen = pen;
    startRun();
}

void Shape::noLineStyle() {
    m_pen.reset();
    startRun();
}

void Shape::beginFill(const QColor& color, double alpha) {
    m_brush = QBrush(withAlpha(color, alpha));
    startRun();
}

void Shape::endFill() {
    m_brush.reset();
    startRun();
}

void Shape::startRun() {
    // A run with nothing drawn is dropped, so lineStyle() followed by beginFill() leaves one run
    // with both styles. A path holding just a move counts as empty too.
    if (!m_runs.empty() && m_runs.back().path.isEmpty())
        m_runs.pop_back();
    m_runs.push_back(Run{QPainterPath(), m_pen, m_brush});
    m_runs.back().path.setFillRule(Qt::OddEvenFill);
    // A new style continues the line from where the pen stood.
    if (m_position)
        m_runs.back().path.moveTo(*m_position);
}

Shape::Run& Shape::current() {
    // Drawing before any style is set lands in a run without pen or brush, which paints nothing
    // but still counts in the extent.
    if (m_runs.empty())
        startRun();
    return m_runs.back();
}

// A point or a line widens the extent by itself alone: a curve of many thousand points
// is drawn one point at a time, and measuring the whole path at each would cost the
// square of its length. A lone move draws nothing and widens nothing.
void Shape::moveTo(double x, double y) {
    Run& run = current();
    run.path.moveTo(x, y);
    m_position = QPointF(x, y);
    if (!run.path.isEmpty())
        grow(run, QRectF(*m_position, QSizeF()));
}

void Shape::lineTo(double x, double y) {
    Run& run = current();
    // Read before the line is added, as the current position then becomes its end. In an empty
    // path it is the origin.
    const QPointF from = run.path.currentPosition();
    run.path.lineTo(x, y);
    m_position = QPointF(x, y);
    // A line going left or up gives a negative size: from x 10 to x 4 the width is -6 until
    // normalized.
    grow(run, QRectF(from, *m_position).normalized());
}

void Shape::grow(const Run& run, const QRectF& drawn) {
    const QRectF stroked = strokedBounds(drawn, run.pen);
    if (!m_extent.contains(stroked)) {
        // The scene must be told before the bounds change, or it may leave the old area unpainted.
        // Lines within the extent skip this.
        prepareGeometryChange();
        m_extent |= stroked;
    }
    update();
}

void Shape::drawCircle(double x, double y, double radius) {
    current().path.addEllipse(QPointF(x, y), radius, radius);
    changed();
}

void Shape::drawEllipse(double x, double y, double width, double height) {
    current().path.addEllipse(QRectF(x, y, width, height));
    changed();
}

void Shape::drawRect(double x, double y, double width, double height) {
    current().path.addRect(QRectF(x, y, width, height));
    changed();
}

void Shape::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                          double ellipseHeight) {
    if (ellipseHeight < 0)
        ellipseHeight = ellipseWidth;
    // The arguments are full ellipse sizes while Qt takes radii, so a width of 10 gives a radius
    // of 5.
    current().path.addRoundedRect(QRectF(x, y, width, height), ellipseWidth / 2, ellipseHeight / 2);
    changed();
}

void Shape::clear() {
    m_runs.clear();
    m_position.reset();
    m_pen.reset();
    m_brush.reset();
    changed();
}

bool Shape::isEmpty() const {
    return std::all_of(m_runs.begin(), m_runs.end(), [](const Run& run) { return run.path.isEmpty(); });
}

QPainterPath Shape::outline() const {
    QPainterPath all;
    for (const Run& run : m_runs)
        all.addPath(run.path);
    return all;
}

void Shape::changed() {
    prepareGeometryChange();
    // Starting from nothing lets the extent shrink, which clear() relies on and grow() cannot do.
    m_extent = QRectF();
    for (const Run& run : m_runs)
        if (!run.path.isEmpty())
            m_extent |= strokedBounds(run.path.boundingRect(), run.pen);
    update();
}

QRectF Shape::contentRect() const {
    return m_extent;
}

void Shape::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Run& run : m_runs) {
        if (run.path.isEmpty())
            continue;
        // The painter keeps the previous run's pen and brush, so a missing style has to be set
        // explicitly as none.
        painter->setPen(run.pen ? *run.pen : QPen(Qt::NoPen));
        painter->setBrush(run.brush ? *run.brush : QBrush(Qt::NoBrush));
        painter->drawPath(run.path);
    }
}
