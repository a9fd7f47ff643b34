#pragma once

#include "engine/display/DisplaySize.h"
#include "engine/display/Sprite.h"

#include <QImage>
#include <QPixmap>

// A sprite that shows a picture. Its natural size is the picture's; a display size,
// when set, scales the picture into that box (smoothly unless smoothing is turned
// off). An empty bitmap draws nothing and has size 0 x 0. A smooth picture drawn
// unscaled and unrotated on the stage is scaled once and copied at each paint, not
// scaled again. Main thread only.
class Bitmap : public Sprite {
    Q_OBJECT
public:
    explicit Bitmap(QGraphicsItem* parent = nullptr);
    explicit Bitmap(const QImage& image, QGraphicsItem* parent = nullptr);

    void setImage(const QImage& image);
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }
    bool isEmpty() const { return m_pixmap.isNull(); }

    int naturalWidth() const { return m_pixmap.width(); }
    int naturalHeight() const { return m_pixmap.height(); }

    // The box the picture is drawn into; the natural size until one is set.
    void setDisplaySize(double width, double height);
    // Back to the natural size.
    void clearDisplaySize();
    double displayWidth() const;
    double displayHeight() const;

    void setSmoothing(bool smooth);
    bool smoothing() const { return m_smoothing; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override;

private:
    const QPixmap& scaledTo(QSize size);

    QPixmap m_pixmap;
    QPixmap m_scaled;
    DisplaySize m_displaySize;
    bool m_smoothing = true;
};
