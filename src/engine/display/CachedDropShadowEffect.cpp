/*
 * Draws an item together with its shadow from one stored picture, built by draw() through
 * pictureOf() when there is none and emptied by sourceChanged().
 */
#include "engine/display/CachedDropShadowEffect.h"

#include "engine/display/DropShadow.h"
#include "engine/display/EffectPictureLimit.h"

#include <QGraphicsItem>
#include <QPainter>

// The source in the item's own coordinates, so that a move keeps the picture valid.
void CachedDropShadowEffect::draw(QPainter* painter) {
    if (m_picture.isNull()) {
        // Past the limit the plain source is drawn and nothing is stored, so the next paint asks
        // again.
        if (!EffectPictureLimit::allows(*this, *painter)) {
            drawSource(painter);
            return;
        }
        m_picture.set(pictureOf(sourcePixmap(Qt::LogicalCoordinates, &m_origin, PadToEffectiveBoundingRect)));
    }
    m_picture.draw(painter, m_origin);
}

QImage CachedDropShadowEffect::pictureOf(const QPixmap& source) const {
    return DropShadow{offset(), color(), blurRadius()}.pictureOf(source.toImage());
}

void CachedDropShadowEffect::sourceChanged(ChangeFlags flags) {
    m_picture.clear();
    QGraphicsDropShadowEffect::sourceChanged(flags);
}
