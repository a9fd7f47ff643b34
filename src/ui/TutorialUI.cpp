/*
 * Takes a tutorial through its steps: showTutorial() adds it transparent, onArrived() centres it
 * and starts a check at each frame, showWhenClear() fades it in and schedules clear(), which fades
 * it out and deletes it. These steps act on m_current; the task and listener ids are 0 when
 * nothing is scheduled or awaited.
 */
#include "ui/TutorialUI.h"

#include "engine/Log.h"
#include "engine/display/OpacityTween.h"
#include "engine/time/FrameDriver.h"
#include "ui/TutorialRenderer.h"

TutorialUI::TutorialUI(double stageWidth, double stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

TutorialUI::~TutorialUI() {
    // The task and the listener capture this object, so both are withdrawn before it goes.
    FrameDriver::current().scheduler().cancel(m_clearTask);
    stopWaiting();
}

void TutorialUI::showTutorial(const QString& path) {
    clear();
    if (path.isEmpty()) {
        Log::problem("Error: no picture is given for this tutorial");
        return;
    }
    auto* tutorial = new TutorialRenderer(path, [this](TutorialRenderer* arrived) {
        // A tutorial cleared before its picture came stays as it is, fading away.
        if (arrived == m_current)
            onArrived(arrived);
    });
    tutorial->setOpacity(0);
    addChild(tutorial);
    m_current = tutorial;
}

void TutorialUI::onArrived(TutorialRenderer* tutorial) {
    tutorial->setCacheAsBitmap(true);
    // Not possible earlier: the size is 0 until the picture arrives.
    centre(tutorial);
    m_waitListener = FrameDriver::current().frameSgnl.add([this] { showWhenClear(); });
    showWhenClear();
}

void TutorialUI::showWhenClear() {
    if (!m_current || (covers && covers(m_current->sceneBoundingRect())))
        return;
    // Otherwise the next frame would start the fade and a clearing task again.
    stopWaiting();
    fadeOpacity(m_current, 1, FADE_IN_SECONDS);
    // Counted from the start of the fade: 2 seconds fading in leave 4 at full opacity.
    m_clearTask = FrameDriver::current().scheduler().delay(CLEAR_AFTER_SECONDS, [this] { clear(); });
}

void TutorialUI::stopWaiting() {
    FrameDriver::current().frameSgnl.remove(m_waitListener);
    m_waitListener = 0;
}

void TutorialUI::clear() {
    FrameDriver::current().scheduler().cancel(m_clearTask);
    m_clearTask = 0;
    stopWaiting();
    TutorialRenderer* leaving = m_current;
    if (!leaving)
        return;
    // Let go before the fade, so that a late arrival or a resize no longer touches it.
    m_current = nullptr;
    fadeOpacity(leaving, 0, FADE_OUT_SECONDS, {.onComplete = [leaving] {
                    delete leaving;
                }});
}

void TutorialUI::onResize(double width, double height) {
    m_stageWidth = width;
    m_stageHeight = height;
    if (m_current)
        centre(m_current);
}

void TutorialUI::centre(TutorialRenderer* tutorial) {
    tutorial->setPos((m_stageWidth - tutorial->width()) / 2, (m_stageHeight - tutorial->height()) / 2);
}
