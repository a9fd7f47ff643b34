#pragma once

#include "engine/display/Sprite.h"

#include <QSvgRenderer>
#include <memory>

// One drawn layer of an animated asset: an SVG document reduced to the elements this
// part owns, drawn over the asset's whole natural area. The asset positions nothing:
// parts sit at (0, 0) of their parent in the asset's natural coordinates, so owners
// can move, hide or fade a part like any sprite. Main thread only.
class AnimatedAssetPart : public Sprite {
    Q_OBJECT
public:
    AnimatedAssetPart(const QString& elementId, QGraphicsItem* parent = nullptr);

    const QString& elementId() const { return m_elementId; }

    // The reduced document's renderer, loaded, and the asset's natural size (the
    // document's viewBox).
    void setRenderer(std::unique_ptr<QSvgRenderer> renderer, const QSizeF& naturalSize);
    // Where the element's drawing lies, in natural coordinates; also its hit area.
    void setBounds(const QRectF& bounds);
    const QRectF& bounds() const { return m_bounds; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override;

private:
    QString m_elementId;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QSizeF m_naturalSize;
    QRectF m_bounds;
};
