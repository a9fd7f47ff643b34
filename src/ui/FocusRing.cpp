/*
 * Draws an outline around a button and attaches itself to it as a child.
 */
#include "ui/FocusRing.h"

namespace {
constexpr double CORNER = 6;
} // namespace

FocusRing::FocusRing(Sprite* button) : m_button(button) {
    setMouseEnabled(false);
    // Measured before the ring joins the button; a 32 x 32 box at the origin gives a ring of 38 x
    // 38 from (-3, -3).
    const QRectF box = button->shape().boundingRect().adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
    lineStyle({LINE_WIDTH, QColor::fromRgb(COLOUR)});
    drawRoundRect(box.x(), box.y(), box.width(), box.height(), CORNER);
    button->addChild(this);
}
