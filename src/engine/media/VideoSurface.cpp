/*
 * Paints the current picture of a borrowed player: attach subscribes to its picture signal, each
 * signal requests a repaint, and paint fetches the picture afresh.
 */
#include "engine/media/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QGraphicsItem* parent) : Sprite(parent) {}

VideoSurface::~VideoSurface() {
    detach();
}

void VideoSurface::attach(MediaPlayer* player) {
    if (player == m_player)
        return;
    // Unsubscribe while m_player still points to the old player: the listener id means something
    // only to the signal that issued it.
    detach();
    m_player = player;
    if (m_player)
        m_pictureListener = m_player->pictureSgnl.add([this] { update(); });
    update();
}

void VideoSurface::detach() {
    if (!m_player)
        return;
    m_player->pictureSgnl.remove(m_pictureListener);
    m_player = nullptr;
    update();
}

void VideoSurface::setSize(double width, double height) {
    if (width == m_width && height == m_height)
        return;
    // QGraphicsItem requires this call before the bounds change, or the scene's index goes stale.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
}

void VideoSurface::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_player)
        return;
    const QRectF area = contentRect();
    const QImage picture = m_player->picture();
    if (picture.isNull()) {
        painter->fillRect(area, Qt::black);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(area, picture);
}
