#pragma once

#include "engine/display/Sprite.h"

// A container that shows its children only inside a rectangle (its mask), for
// drawing and for the pointer alike. The container itself never takes the pointer;
// its children do, inside the rectangle. An empty rectangle hides every child.
// Main thread only.
class ClipContainer : public Sprite {
    Q_OBJECT
public:
    explicit ClipContainer(const QRectF& clip = {}, QGraphicsItem* parent = nullptr);

    void setClipRect(const QRectF& clip);
    const QRectF& clipRect() const { return m_clip; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

private:
    QRectF m_clip;
};
