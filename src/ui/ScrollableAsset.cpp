/*
 * Keeps a picture's place inside a clipped window by one scroll offset. Construction, a resize and
 * the picture's arrival go through fit(), which sizes the picture and then has scrollTo() clamp
 * the offset again; a drag feeds new offsets to scrollTo().
 */
#include "ui/ScrollableAsset.h"

#include "common/ResourceManager.h"
#include "engine/display/ClipContainer.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <cmath>

ScrollableAsset::ScrollableAsset(const QString& picturePath, double windowWidth, double windowHeight)
    : m_windowWidth(windowWidth), m_windowHeight(windowHeight), m_window(new ClipContainer),
      m_picture(new ContentLoader) {
    addChild(m_window);
    m_window->addChild(m_picture);
    m_picture->setMouseEnabled(false);
    m_picture->setMouseChildren(false);
    m_picture->onArrival([this] { fit(); });
    m_picture->load(ResourceManager::localize(picturePath).value_or(QString()));
    fit();
}

void ScrollableAsset::onResize(double width, double height) {
    m_windowWidth = width;
    m_windowHeight = height;
    fit();
}

void ScrollableAsset::fit() {
    setHitArea(HitArea::rectangle(m_windowWidth, m_windowHeight));
    m_window->setClipRect(QRectF(0, 0, m_windowWidth, m_windowHeight));
    const double naturalWidth = m_picture->naturalWidth();
    // The width check guards the division. A 1000 by 3000 picture in a window 500 wide becomes 500
    // by 1500.
    if (m_picture->content() && naturalWidth > 0)
        m_picture->setDisplaySize(m_windowWidth, m_windowWidth * m_picture->naturalHeight() / naturalWidth);
    // Comes after the sizing, since the limit depends on the display height.
    scrollTo(m_scrollOffset);
}

double ScrollableAsset::maxScrollOffset() const {
    if (!m_picture->content())
        return 0;
    // A picture 1500 high in a window of 600 gives 900; the floor of 0 keeps the clamp's bounds in
    // order.
    return std::max(0.0, m_picture->displayHeight() - m_windowHeight);
}

void ScrollableAsset::scrollTo(double offset) {
    m_scrollOffset = std::clamp(offset, 0.0, maxScrollOffset());
    m_picture->setY(-m_scrollOffset);
}

void ScrollableAsset::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    Sprite::mousePressEvent(event);
    // A press at y 400 with offset 100 stores 500; moving to y 350 then gives offset 150.
    m_dragReference = event->scenePos().y() + m_scrollOffset;
}

// Dragging up scrolls the picture up.
void ScrollableAsset::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!std::isnan(m_dragReference))
        scrollTo(m_dragReference - event->scenePos().y());
}

void ScrollableAsset::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    m_dragReference = std::numeric_limits<double>::quiet_NaN();
    Sprite::mouseReleaseEvent(event);
}
