#pragma once

#include <QColor>
#include <QGraphicsEffect>

// A glow around the item's drawing: the drawing's silhouette in one colour, blurred,
// its opacity multiplied by `strength` (values above 1 give a denser, harder glow;
// capped at full opacity), drawn under the item. Blur and extent are in device
// pixels. Owned by the item it is set on. Main thread only.
class GlowEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit GlowEffect(QObject* parent = nullptr);

    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }
    void setAlpha(double alpha);
    double alpha() const { return m_alpha; }
    void setBlur(double pixels);
    double blur() const { return m_blur; }
    void setStrength(double strength);
    double strength() const { return m_strength; }

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    QImage glowOf(const QPixmap& source) const;

    QColor m_color = Qt::black;
    double m_alpha = 1;
    double m_blur = 6;
    double m_strength = 2;
};
