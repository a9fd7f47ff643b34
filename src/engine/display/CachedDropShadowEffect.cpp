#include "engine/display/CachedDropShadowEffect.h"

#include "engine/display/EffectPictureLimit.h"
#include "engine/display/QtBlur.h"

#include <QGraphicsItem>
#include <QPainter>

// The source in the item's own coordinates, so that a move keeps the picture valid.
void CachedDropShadowEffect::draw(QPainter* painter) {
    if (m_picture.isNull()) {
        if (!EffectPictureLimit::allows(*this, *painter)) {
            drawSource(painter);
            return;
        }
        m_picture.set(pictureOf(sourcePixmap(Qt::LogicalCoordinates, &m_origin, PadToEffectiveBoundingRect)));
    }
    m_picture.draw(painter, m_origin);
}

// The drawing's silhouette in the shadow's colour, blurred and moved by the offset,
// under the drawing itself.
QImage CachedDropShadowEffect::pictureOf(const QPixmap& source) const {
    QImage shadow = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return shadow;
    QPainter tint(&shadow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shadow.rect(), color());
    tint.end();
    qt_blurImage(shadow, blurRadius(), false);
    QImage picture(shadow.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter compose(&picture);
    compose.drawImage(offset(), shadow);
    compose.drawPixmap(0, 0, source);
    return picture;
}

void CachedDropShadowEffect::sourceChanged(ChangeFlags flags) {
    m_picture.clear();
    QGraphicsDropShadowEffect::sourceChanged(flags);
}
