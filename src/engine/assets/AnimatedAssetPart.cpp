/*
 * Draws one reduced SVG document over the asset's whole natural area, clipped to the part's own
 * bounds; without a valid renderer it paints nothing.
 */
#include "engine/assets/AnimatedAssetPart.h"

#include <QPainter>

namespace {
// Room for anti-aliased edges, which reach half a pixel past the geometry.
constexpr double PAINT_MARGIN = 1.0;
} // namespace

AnimatedAssetPart::AnimatedAssetPart(const QString& elementId, QGraphicsItem* parent)
    : Sprite(parent), m_elementId(elementId) {}

void AnimatedAssetPart::setRenderer(std::unique_ptr<QSvgRenderer> renderer, const QSizeF& naturalSize) {
    m_renderer = std::move(renderer);
    m_naturalSize = naturalSize;
    update();
}

void AnimatedAssetPart::setBounds(const QRectF& bounds) {
    // QGraphicsItem needs this call before the geometry changes, and contentRect() is derived from
    // m_bounds.
    prepareGeometryChange();
    m_bounds = bounds;
    QPainterPath hit;
    hit.addRect(bounds);
    setHitArea(hit);
}

QRectF AnimatedAssetPart::contentRect() const {
    return m_bounds.adjusted(-PAINT_MARGIN, -PAINT_MARGIN, PAINT_MARGIN, PAINT_MARGIN);
}

void AnimatedAssetPart::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_renderer || !m_renderer->isValid())
        return;
    painter->save();
    // Intersecting keeps any clip already on the painter; the render target stays the full natural
    // size, so the part keeps its place.
    painter->setClipRect(contentRect(), Qt::IntersectClip);
    m_renderer->render(painter, QRectF(QPointF(0, 0), m_naturalSize));
    painter->restore();
}
