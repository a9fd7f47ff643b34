#include "engine/display/ShadowedText.h"

#include "engine/display/Stage.h"
#include "engine/io/JobBatch.h"

#include <QPainter>
#include <atomic>

// The picture in the item's pixels and its copy for a device that draws the item at the
// scale it was made for; a picture nobody waits for any more is not made.
struct ShadowedText::Picture {
    QImage image;
    QImage onDevice;
    std::atomic<bool> abandoned = false;
};

ShadowedText::ShadowedText(const TextLabel::Look& look, QRectF bounds, DropShadow shadow)
    : ShadowedText([look](QPainter* painter) { TextLabel::draw(painter, look); }, bounds, std::move(shadow)) {
}

ShadowedText::ShadowedText(Drawing drawing, QRectF bounds, DropShadow shadow)
    : m_drawing(std::move(drawing)), m_bounds(bounds), m_shadow(std::move(shadow)) {
    setMouseEnabled(false);
    addedToStageSgnl.add([this] { prepare(); });
}

// A worker still drawing is waited for; a picture no worker has begun is left undone.
ShadowedText::~ShadowedText() {
    abandonMaking();
}

void ShadowedText::abandonMaking() {
    if (m_made)
        m_made->abandoned = true;
    m_worker.reset();
    m_made.reset();
}

void ShadowedText::prepare() {
    const Stage* onStage = stage();
    if (!onStage)
        return;
    const double scale = onStage->scale() * sceneTransform().m11();
    if (scale == m_pictureScale)
        return;
    prepareGeometryChange();
    abandonMaking();
    m_picture.clear();
    m_pictureScale = scale;
    m_pictureRect = rectFor(m_bounds, m_shadow, scale);
    m_made = std::make_shared<Picture>();
    m_worker =
        std::make_unique<JobBatch>(std::vector<JobBatch::Job>{[made = m_made, drawing = m_drawing,
                                                               bounds = m_bounds, shadow = m_shadow, scale] {
                                       if (!made->abandoned)
                                           make(drawing, bounds, shadow, scale, *made);
                                   }},
                                   1);
}

// As Qt pads the picture of an item with a shadow, in the item's own pixels: by the
// shadow's reach in device pixels, brought back to the item's.
QRect ShadowedText::rectFor(QRectF bounds, const DropShadow& shadow, double scale) {
    const QTransform toDevice = QTransform::fromScale(scale, scale);
    return toDevice.inverted().mapRect(shadow.boundingRectFor(toDevice.mapRect(bounds))).toAlignedRect();
}

void ShadowedText::make(const Drawing& drawing, QRectF bounds, const DropShadow& shadow, double scale,
                        Picture& picture) {
    const QRect rect = rectFor(bounds, shadow, scale);
    QImage drawn(rect.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.translate(-rect.topLeft());
    drawing(&painter);
    painter.end();
    picture.image = shadow.pictureOf(drawn);
    if (scale != 1)
        picture.onDevice = DevicePicture::scaledFor(picture.image, QTransform::fromScale(scale, scale));
}

void ShadowedText::takeMade() {
    m_worker->finish();
    m_worker.reset();
    m_picture.set(m_made->image, m_made->onDevice);
    m_made.reset();
}

QRectF ShadowedText::boundingRect() const {
    return m_shadow.boundingRectFor(m_bounds) | QRectF(m_pictureRect);
}

void ShadowedText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_worker)
        takeMade();
    const double scale = painter->worldTransform().m11();
    if (scale == m_pictureScale && !m_picture.isNull()) {
        m_picture.draw(painter, m_pictureRect.topLeft());
        return;
    }
    Picture picture;
    make(m_drawing, m_bounds, m_shadow, scale, picture);
    DevicePicture once;
    once.set(picture.image, picture.onDevice);
    once.draw(painter, rectFor(m_bounds, m_shadow, scale).topLeft());
}
