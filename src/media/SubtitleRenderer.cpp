#include "media/SubtitleRenderer.h"

#include "common/DeviceUtils.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/Filters.h"
#include "subtitles_data/SubtitleVO.h"

#include <QPainter>
#include <cmath>

SubtitleRenderer::SubtitleRenderer(QGraphicsItem* parent)
    : Sprite(parent), m_field(new HelveticaTextField({}, FONT_SIZE, {}, TextLabel::Align::Center, 0xFFFFFF)),
      m_blur(GLOW_BLUR * DeviceUtils::ratioH) {
    Filters::glow(m_field, Qt::black, 1, m_blur, GLOW_STRENGTH);
    m_drawing.addItem(m_field);
    setMouseEnabled(false);
    setMouseChildren(false);
}

SubtitleRenderer::~SubtitleRenderer() = default;

void SubtitleRenderer::setSubtitle(std::shared_ptr<SubtitleVO> subtitle) {
    m_subtitle = std::move(subtitle);
    m_field->setText(m_subtitle ? m_subtitle->text : QString());
    drawPicture();
}

void SubtitleRenderer::drawPicture() {
    prepareGeometryChange();
    const QSizeF size(m_field->width() + 2 * m_blur, m_field->height() + 2 * m_blur);
    QImage image(std::ceil(size.width()), std::ceil(size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        const QRectF area(QPointF(0, 0), size);
        m_drawing.render(&painter, area, area.translated(-m_blur, -m_blur));
    }
    m_picture = QPixmap::fromImage(image);
    update();
}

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
    painter->drawPixmap(area, m_picture, area);
}
