/*
 * Shows a stage-high picture that the viewer drags sideways and clicks away. A press clears
 * m_moving, the first real move sets it, and a click dispatches HIDE_GENERAL_VIEW only while it is
 * clear; the view does not hide itself then, but waits for hide(). The picture's size is known
 * only once the load arrives, so it is scaled there, and each move works out the drag range from
 * the width it then has.
 */
#include "ui/GeneralUI.h"

#include "common/ActionSgnlVO.h"
#include "common/AnimatedAssetNames.h"
#include "common/ResourceManager.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"
#include "engine/display/OpacityTween.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

GeneralUI::GeneralUI(double stageWidth, double stageHeight, CmdActionSgnl& cmdActionSgnl)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_cmdActionSgnl(cmdActionSgnl),
      m_holder(new ContentLoader) {
    // The picture is one surface for the pointer, whatever its asset holds.
    setMouseChildren(false);
    setHitArea(HitArea::rectangle(stageWidth, stageHeight));
    addChild(m_holder);
    m_holder->onArrival([this] { onLoaded(); });
    m_holder->load(ResourceManager::localize(AnimatedAssetNames::GENERAL_VIEW).value_or(QString()));
    eventSgnl.add([this](DisplayEvent& event) {
        if (event.type != DisplayEvent::CLICK)
            return;
        // Stopped after a drag as well: that click dismisses nothing and still must not reach the
        // listeners further up.
        event.stopPropagation();
        if (!m_moving)
            m_cmdActionSgnl.dispatch(std::make_shared<ActionSgnlVO>(ActionSgnlVO::HIDE_GENERAL_VIEW));
    });
}

void GeneralUI::onLoaded() {
    // One factor for both sides keeps the proportions: a 2048 x 1024 picture on a 768-high stage
    // gets 0.75 and becomes 1536 wide.
    const double factor = m_stageHeight / m_holder->naturalHeight();
    m_holder->setDisplaySize(m_holder->naturalWidth() * factor, m_stageHeight);
    m_holder->setCacheAsBitmap(true);
}

void GeneralUI::show(double duration) {
    setVisible(true);
    fadeTo(1, duration);
}

void GeneralUI::hide(double duration) {
    fadeTo(0, duration, [this] { setVisible(false); });
}

void GeneralUI::onResize(double width, double height) {
    Q_UNUSED(width);
    Q_UNUSED(height);
}

void GeneralUI::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    Sprite::mousePressEvent(event);
    m_moving = false;
    m_pointer = event->scenePos();
}

// The picture follows the pointer, its edges never inside the stage's. A move notice
// without movement does not make the press a drag.
void GeneralUI::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QPointF at = event->scenePos();
    if (at == m_pointer)
        return;
    const double dx = m_pointer.x() - at.x();
    m_pointer = at;
    m_moving = true;
    // The x at which the right edges meet: a 1536-wide picture on a 1024-wide stage moves between
    // -512 and 0. The min is applied last, so a picture narrower than the stage stays at 0.
    const double leftmost = m_stageWidth - m_holder->displayWidth();
    m_holder->setX(std::min(std::max(leftmost, m_holder->x() - dx), 0.0));
}

void GeneralUI::fadeTo(double opacity, double duration, std::function<void()> onComplete) {
    fadeOpacity(this, opacity, duration, {.easing = Easing::Linear, .onComplete = std::move(onComplete)});
}
