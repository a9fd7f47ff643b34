/*
 * A pointer move shows the pointer and restarts the delay, whose end hides it. Every restart
 * cancels the pending delay first, so at most one runs.
 */
#include "engine/display/PointerHider.h"

#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"

void PointerHider::start(Stage* stage) {
    // Lets go of an earlier stage first, so that its listener does not stay behind.
    stop();
    m_stage = stage;
    if (m_stage)
        m_moveListener = m_stage->pointerMoveSgnl.add([this](QPointF) { onMove(); });
    restartDelay();
}

void PointerHider::stop() {
    // Comes before the stage check because start() with a null stage still starts a delay.
    cancelDelay();
    if (!m_stage)
        return;
    m_stage->pointerMoveSgnl.remove(m_moveListener);
    m_stage->setPointerHidden(false);
    m_stage = nullptr;
}

void PointerHider::setAllowed(bool allowed) {
    m_allowed = allowed;
    if (allowed)
        restartDelay();
    else
        cancelDelay();
}

void PointerHider::show() {
    m_visible = true;
    if (m_stage)
        m_stage->setPointerHidden(false);
}

void PointerHider::hide() {
    if (!m_allowed)
        return;
    m_visible = false;
    if (m_stage)
        m_stage->setPointerHidden(true);
}

void PointerHider::onMove() {
    show();
    restartDelay();
}

void PointerHider::restartDelay() {
    cancelDelay();
    if (!m_allowed)
        return;
    m_delay = FrameDriver::current().scheduler().delay(HIDE_DELAY, [this] {
        // The task has run, so its id is forgotten and cancelDelay() will not cancel it later.
        m_delay = 0;
        hide();
    });
}

void PointerHider::cancelDelay() {
    if (m_delay)
        FrameDriver::current().scheduler().cancel(m_delay);
    m_delay = 0;
}
