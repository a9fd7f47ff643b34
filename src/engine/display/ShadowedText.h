#pragma once

#include "engine/display/DevicePicture.h"
#include "engine/display/DropShadow.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextLabel.h"

#include <QRect>
#include <functional>
#include <memory>

class JobBatch;

// A text label's drawing under a drop shadow, looking as the label does with that shadow
// set on it (Filters::dropShadow), shown from one picture made ahead of need: once the
// item is on a stage, a worker draws the text, blurs its shadow and scales the picture
// for the window, so that the frame that first shows it only copies it. A paint that
// comes before the worker is done waits for it (or makes the picture itself when no
// worker has taken it yet); one on a device of another scale (a picture of the stage
// without its window) makes one for that paint. The text does not change: a new look is
// a new item. A drawing of a text with more than the label (a box under it, say) is
// given as a Drawing. Main thread only.
class ShadowedText : public Sprite {
    Q_OBJECT
public:
    // Draws in the item's coordinates; called on a worker, so it holds what it draws.
    using Drawing = std::function<void(QPainter*)>;

    // `bounds`: what the label covers, in its own coordinates.
    ShadowedText(const TextLabel::Look& look, QRectF bounds, DropShadow shadow);
    ShadowedText(Drawing drawing, QRectF bounds, DropShadow shadow);
    ~ShadowedText() override;

    // Has the picture made for the item's scale on its stage as it stands now (after a
    // change of that scale, say); nothing off the stage.
    void prepare();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Picture;

    static QRect rectFor(QRectF bounds, const DropShadow& shadow, double scale);
    static void make(const Drawing& drawing, QRectF bounds, const DropShadow& shadow, double scale,
                     Picture& picture);
    void takeMade();
    void abandonMaking();

    Drawing m_drawing;
    QRectF m_bounds;
    DropShadow m_shadow;
    // Written by the worker until it is done.
    std::shared_ptr<Picture> m_made;
    std::unique_ptr<JobBatch> m_worker;
    DevicePicture m_picture;
    QRect m_pictureRect;
    double m_pictureScale = 0;
};
