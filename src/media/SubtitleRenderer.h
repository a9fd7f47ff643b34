#pragma once

#include "engine/display/Sprite.h"

#include <QGraphicsScene>
#include <QPixmap>
#include <memory>

class HelveticaTextField;
struct SubtitleVO;

// The picture of one subtitle: its lines in white, centred, with a dense black glow
// that keeps them readable over any picture. The glowing text is drawn once, when the
// subtitle is set, into a picture that the renderer then shows: the glow is costly
// and subtitles stay on screen for seconds while the video plays. The renderer is the
// text field's size; the glow reaches into it on the left and above. Whatever the
// subtitle holds, the text is cut to what a screen shows (SubtitleLines) and the
// picture to the stage: its middle, where a centred subtitle lies. No pointer input.
// Main thread only.
class SubtitleRenderer : public Sprite {
    Q_OBJECT
public:
    static constexpr double FONT_SIZE = 25;
    // The glow's blur, for the reference screen.
    static constexpr double GLOW_BLUR = 3;
    static constexpr double GLOW_STRENGTH = 2;

    explicit SubtitleRenderer(QGraphicsItem* parent = nullptr);
    ~SubtitleRenderer() override;

    // Draws `subtitle`'s picture, no larger than `stage`.
    void setSubtitle(std::shared_ptr<SubtitleVO> subtitle, const QSizeF& stage);
    const std::shared_ptr<SubtitleVO>& subtitle() const { return m_subtitle; }

    double width() const;
    double height() const;
    // The drawn picture: the text with its glow, offset by the blur on both axes, cut to
    // the stage around its middle.
    const QPixmap& picture() const { return m_picture; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override;

private:
    void drawPicture(const QSizeF& stage);

    // The text field is drawn from a scene of its own, never shown.
    QGraphicsScene m_drawing;
    HelveticaTextField* m_field;
    double m_blur;
    std::shared_ptr<SubtitleVO> m_subtitle;
    QPixmap m_picture;
    // Where the picture's corner lies on the renderer: at its own corner unless cut.
    QPointF m_pictureCorner;
};
