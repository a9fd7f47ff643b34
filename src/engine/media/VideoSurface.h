#pragma once

#include "engine/display/Sprite.h"
#include "engine/media/MediaPlayer.h"

// The display area of video: shows the picture of one attached MediaPlayer,
// smoothly scaled to the surface's size (black while the player has no picture),
// and repaints whenever the player has a new one. Attaching another player shows
// its current picture at once, so a paused, pre-seeked player is on screen without
// waiting for a frame.
//
// Does not own the player; a player must be detached before it is destroyed.
// Main thread only.
class VideoSurface : public Sprite {
    Q_OBJECT
public:
    explicit VideoSurface(QGraphicsItem* parent = nullptr);
    ~VideoSurface() override;

    void attach(MediaPlayer* player);
    void detach();
    MediaPlayer* attached() const { return m_player; }

    void setSize(double width, double height);
    double width() const { return m_width; }
    double height() const { return m_height; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override { return {0, 0, m_width, m_height}; }

private:
    MediaPlayer* m_player = nullptr;
    Signal<>::ListenerId m_pictureListener = 0;
    double m_width = 0;
    double m_height = 0;
};
