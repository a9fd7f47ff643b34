#pragma once

#include "ui/FooterAsset.h"

// The close button of the help and about panels: the picture "assets/close.png",
// SIZE pixels square at the reference size, with the hand cursor. When the picture
// cannot be loaded ("Error: " and its path in the log), a plain drawn cross takes its
// place, so that a viewer can still see how to leave the panel. Main thread only.
class CloseButton : public FooterAsset {
    Q_OBJECT
public:
    static constexpr double SIZE = 32;

    CloseButton();

    // Pixels on this screen.
    static double size();
    // Whether the drawn cross stands in for the picture.
    bool showsFallback() const { return m_fallback != nullptr; }

private:
    void drawFallback();

    Sprite* m_fallback = nullptr;
};
