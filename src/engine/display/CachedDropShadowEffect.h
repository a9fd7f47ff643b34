#pragma once

#include "engine/display/DevicePicture.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPoint>

// A drop shadow that keeps its picture until the item's drawing changes: moving the
// item, or painting it again unchanged, costs a copy of the picture instead of a new
// blur (Qt's own drop shadow blurs at every paint, which the pan view's moving labels
// cannot afford). It looks like the Qt drop shadow it takes over. Owned by the item it
// is set on. Main thread only.
class CachedDropShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QImage pictureOf(const QPixmap& source) const;

    DevicePicture m_picture;
    QPoint m_origin;
};
