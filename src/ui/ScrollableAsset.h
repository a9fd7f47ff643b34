#pragma once

#include "engine/display/Sprite.h"

#include <limits>

class ClipContainer;
class ContentLoader;

// A tall picture seen through a window and scrolled up and down by dragging: fitted to
// the window's width (its proportions kept), its top showing at first. It scrolls from
// its top down to where its bottom meets the window's, no further: a picture shorter
// than the window does not scroll. A picture that cannot be loaded writes "Error: "
// and its path and leaves the window empty. Owns the picture. Main thread only.
class ScrollableAsset : public Sprite {
    Q_OBJECT
public:
    // `picturePath` may hold "l10n", replaced by the language.
    ScrollableAsset(const QString& picturePath, double windowWidth, double windowHeight);

    void onResize(double width, double height);

    // How far the picture is scrolled up, in pixels.
    double scrollOffset() const { return m_scrollOffset; }
    double maxScrollOffset() const;
    ContentLoader* picture() const { return m_picture; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void fit();
    void scrollTo(double offset);

    double m_windowWidth;
    double m_windowHeight;
    ClipContainer* m_window;
    ContentLoader* m_picture;
    double m_scrollOffset = 0;
    // The pointer's stage y plus the scroll offset at the press; not a number between drags.
    double m_dragReference = std::numeric_limits<double>::quiet_NaN();
};
