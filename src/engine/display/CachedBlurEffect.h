#pragma once

#include "engine/display/DevicePicture.h"

#include <QGraphicsBlurEffect>
#include <QImage>
#include <QPoint>

// A blur that keeps its blurred picture until the item's drawing changes: moving the
// item, or painting it again unchanged, costs a copy of the picture instead of a new
// blur (Qt's own blur effect blurs at every paint). Qt tells an effect of a change
// when it next processes the scene's changes, before it paints them. Main thread only.
class CachedBlurEffect : public QGraphicsBlurEffect {
    Q_OBJECT
public:
    explicit CachedBlurEffect(QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    DevicePicture m_blurred;
    QPoint m_origin;
    double m_blurredRadius = -1;
};
