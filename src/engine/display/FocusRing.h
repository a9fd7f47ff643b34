#pragma once

#include "engine/display/Shape.h"

// The ring that shows what has the keyboard's focus: a rounded outline a few pixels
// around a box of the item in focus, drawn as that item's own child so that it moves,
// hides and fades with it, and dies with it. Takes no input. Main thread only.
class FocusRing : public Shape {
    Q_OBJECT
public:
    static constexpr QRgb COLOUR = 0x2F6FDE;
    static constexpr double LINE_WIDTH = 2;
    static constexpr double MARGIN = 3;

    // Rings the item's pointer area.
    explicit FocusRing(Sprite* focused);
    // Rings `box`, in the item's coordinates, `margin` pixels out.
    FocusRing(Sprite* focused, const QRectF& box, double margin = MARGIN);

    Sprite* focused() const { return m_focused; }

private:
    Sprite* m_focused;
};
