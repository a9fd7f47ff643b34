#pragma once

#include "engine/display/Sprite.h"
#include "engine/signal.h"

#include <memory>

class ActionSgnlVO;
class ContentLoader;

// The general view: a picture of the whole documentary (the animated asset
// general_view_l10n) as high as the stage and usually wider, which the viewer slides
// sideways by dragging, never uncovering the stage on either side, and dismisses with a
// click: a press and release without a move in between sends "hideGeneralView" on the
// screen's action signal. Clicks on it stop there. Fades are linear; a new one cancels
// the one before. An asset that cannot be loaded writes "Error: " and why; the view
// stays empty and still shows, hides and takes its click. Owns the picture; the action
// signal outlives it. Main thread only.
class GeneralUI : public Sprite {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    static constexpr double DEFAULT_FADE_SECONDS = 1;

    GeneralUI(double stageWidth, double stageHeight, CmdActionSgnl& cmdActionSgnl);

    void show(double duration = DEFAULT_FADE_SECONDS);
    // Invisible once faded out.
    void hide(double duration = DEFAULT_FADE_SECONDS);
    // The picture keeps its size and place.
    void onResize(double width, double height);

    ContentLoader* holder() const { return m_holder; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onLoaded();
    void fadeTo(double opacity, double duration, std::function<void()> onComplete = {});

    double m_stageWidth;
    double m_stageHeight;
    CmdActionSgnl& m_cmdActionSgnl;
    ContentLoader* m_holder;
    // The pointer on the stage at the last press or move.
    QPointF m_pointer;
    bool m_moving = true;
};
