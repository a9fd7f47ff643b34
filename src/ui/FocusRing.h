#pragma once

#include "engine/display/Shape.h"

// The ring that shows which button has the keyboard's focus: a rounded outline a few
// pixels around the button's box, drawn as the button's own child so that it moves,
// hides and fades with it, and dies with it. Takes no input. Main thread only.
class FocusRing : public Shape {
    Q_OBJECT
public:
    static constexpr QRgb COLOUR = 0x2F6FDE;
    static constexpr double LINE_WIDTH = 2;
    static constexpr double MARGIN = 3;

    explicit FocusRing(Sprite* button);

    Sprite* button() const { return m_button; }

private:
    Sprite* m_button;
};
