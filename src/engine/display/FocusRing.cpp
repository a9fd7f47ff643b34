/*
 * Outlines a box with a rounded rectangle and joins the focused sprite as its child, so it follows
 * that sprite. The box is read once, at construction; later changes of shape don't reach it.
 */
#include "engine/display/FocusRing.h"

namespace {
constexpr double CORNER = 6;
} // namespace

FocusRing::FocusRing(Sprite* focused) : FocusRing(focused, focused->shape().boundingRect()) {}

FocusRing::FocusRing(Sprite* focused, const QRectF& box, double margin) : m_focused(focused) {
    setMouseEnabled(false);
    const QRectF ring = box.adjusted(-margin, -margin, margin, margin);
    lineStyle({LINE_WIDTH, QColor::fromRgb(COLOUR)});
    drawRoundRect(ring.x(), ring.y(), ring.width(), ring.height(), CORNER);
    focused->addChild(this);
}
