/*
 * Paints an item blurred from a stored picture: draw() captures and blurs the source when none is
 * stored or the radius differs, then copies the result, and sourceChanged() empties the store.
 */
#include "engine/display/CachedBlurEffect.h"

#include "engine/display/EffectPictureLimit.h"
#include "engine/display/QtBlur.h"

#include <QPainter>

CachedBlurEffect::CachedBlurEffect(QObject* parent) : QGraphicsBlurEffect(parent) {}

// The source in the item's own coordinates, so that a move keeps the picture valid.
void CachedBlurEffect::draw(QPainter* painter) {
    if (blurRadius() < 1) {
        drawSource(painter);
        return;
    }
    if (m_blurred.isNull() || blurRadius() != m_blurredRadius) {
        if (!EffectPictureLimit::allows(*this, *painter)) {
            drawSource(painter);
            return;
        }
        // The padding gives the blur room to spread beyond the item; m_origin is filled here and
        // must stay paired with this picture.
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &m_origin, PadToEffectiveBoundingRect);
        QImage blurred = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A null capture stores nothing, so the next paint tries again.
        if (!blurred.isNull())
            qt_blurImage(blurred, blurRadius(), blurHints().testFlag(QualityHint));
        m_blurred.set(std::move(blurred));
        m_blurredRadius = blurRadius();
    }
    m_blurred.draw(painter, m_origin);
}

void CachedBlurEffect::sourceChanged(ChangeFlags flags) {
    m_blurred.clear();
    QGraphicsBlurEffect::sourceChanged(flags);
}
