/*
 * Draws a subtitle with its glow once into a pixmap, which paint() then copies at each repaint, so
 * the text and the glow filter are not rendered again. setSubtitle() is the entry: it sets the
 * text, then redraws the picture for the given stage size, so it has to be called again when
 * either changes.
 */
#include "media/SubtitleRenderer.h"

#include "common/DeviceUtils.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/Filters.h"
#include "subtitles_data/SubtitleLines.h"
#include "subtitles_data/SubtitleVO.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

SubtitleRenderer::SubtitleRenderer(QGraphicsItem* parent)
    : Sprite(parent), m_field(new HelveticaTextField({}, FONT_SIZE, {}, TextLabel::Align::Center, 0xFFFFFF)),
      m_blur(GLOW_BLUR * DeviceUtils::ratioH) {
    Filters::glow(m_field, Qt::black, 1, m_blur, GLOW_STRENGTH);
    // The field lives in this separate scene, not under this item, so it reaches the screen only
    // through the picture.
    m_drawing.addItem(m_field);
    setMouseEnabled(false);
    setMouseChildren(false);
}

SubtitleRenderer::~SubtitleRenderer() = default;

void SubtitleRenderer::setSubtitle(std::shared_ptr<SubtitleVO> subtitle, const QSizeF& stage) {
    m_subtitle = std::move(subtitle);
    // Set before drawing, since the picture takes its size from the field. A null subtitle empties
    // the text, and the redraw removes the old picture.
    m_field->setText(m_subtitle ? SubtitleLines::shown(m_subtitle->text) : QString());
    drawPicture(stage);
}

// The picture covers the field and its glow, in the field's coordinates, no wider and
// no higher than the stage.
void SubtitleRenderer::drawPicture(const QSizeF& stage) {
    prepareGeometryChange();
    QRectF area(-m_blur, -m_blur, m_field->width() + 2 * m_blur, m_field->height() + 2 * m_blur);
    // Cut equally on both sides. A field 1000 wide with a blur of 10 spans -10 to 1010; on a stage
    // 800 wide it becomes 100 to 900. Excess height is cut at the bottom.
    if (area.width() > stage.width())
        area = QRectF(area.center().x() - stage.width() / 2, area.top(), stage.width(), area.height());
    area.setHeight(std::min(area.height(), stage.height()));
    QImage image(std::ceil(area.width()), std::ceil(area.height()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels.
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        m_drawing.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    }
    m_picture = QPixmap::fromImage(image);
    m_pictureCorner = area.topLeft() + QPointF(m_blur, m_blur);
    update();
}

// The text field's own width, without the glow margin.
double SubtitleRenderer::width() const {
    return m_field->width();
}

double SubtitleRenderer::height() const {
    return m_field->height();
}

QRectF SubtitleRenderer::contentRect() const {
    return {0, 0, width(), height()};
}

void SubtitleRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = contentRect();
    // Source and target have the same size, so the picture is not scaled here.
    painter->drawPixmap(area, m_picture, area.translated(-m_pictureCorner));
}
