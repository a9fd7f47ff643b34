#include "engine/display/ClipContainer.h"

ClipContainer::ClipContainer(const QRectF& clip, QGraphicsItem* parent) : Sprite(parent), m_clip(clip) {
    // Graphics View clips children to their parent's shape: the shape is the mask.
    setFlag(ItemClipsChildrenToShape);
    setFlag(ItemHasNoContents);
    setMouseEnabled(false);
}

void ClipContainer::setClipRect(const QRectF& clip) {
    prepareGeometryChange();
    m_clip = clip;
}

QRectF ClipContainer::boundingRect() const {
    return m_clip;
}

QPainterPath ClipContainer::shape() const {
    QPainterPath path;
    path.addRect(m_clip);
    return path;
}
