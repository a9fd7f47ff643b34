/*
 * Turns presses, pointer moves, keys and time requests into moves of the pan view, and opens or
 * closes the view around them. A press only records where it began; the frame call then drags
 * while the button is held and glides after release, both stepping through the same move. Opening
 * pauses the screen, and choosing something in the view resumes it. The pointer, key and time
 * paths share the open flag, the click flag and the smoothed speed.
 */
#include "doc/PanGesture.h"

#include "analytics_data/AnalyticsUtils.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "content/InterfaceTextsVO.h"
#include "doc/StreamOnScreen.h"
#include "engine/Log.h"
#include "engine/display/Stage.h"
#include "media/StreamVideoUI.h"
#include "ui/FooterUI.h"
#include "ui/IChromeScreen.h"
#include "ui/PanelUI.h"
#include "ui/ProgressBarUI.h"
#include "ui/TutorialUI.h"
#include "waveform/PanAsset.h"
#include "waveform/PanUI.h"
#include "waveform/WaveFormsContainerUI.h"

#include <cmath>

namespace {
// Null in gives null out. The chain of sections must not loop, or the walk would not end.
DocumentSectionVO* firstSection(DocumentSectionVO* section) {
    while (section && section->previous)
        section = section->previous;
    return section;
}

DocumentSectionVO* lastSection(DocumentSectionVO* section) {
    while (section && section->next)
        section = section->next;
    return section;
}
} // namespace

void PanGesture::start(Stage* stage) {
    // Dropping earlier listeners first means a second start does not leave a press or release
    // heard twice.
    stop();
    m_stage = stage;
    if (!stage)
        return;
    m_downListener = stage->pointerDownSgnl.add([this](QPointF at) { onPress(at); });
    m_upListener = stage->pointerUpSgnl.add([this](QPointF) { onRelease(); });
}

void PanGesture::stop() {
    if (!m_stage)
        return;
    m_stage->pointerDownSgnl.remove(m_downListener);
    m_stage->pointerUpSgnl.remove(m_upListener);
    // The null stage marks that nothing is listening, so a repeated stop returns early.
    m_stage = nullptr;
}

double PanGesture::pointerX() const {
    return m_stage ? m_stage->mouseX() : 0;
}

// A press over the footer is the footer's: it neither pans nor clicks a page. One over an
// open panel is the panel's (the about panel of a tablet scrolls by dragging).
void PanGesture::onPress(QPointF at) {
    if (m_parts.help->isOpen() || m_parts.about->isOpen())
        return;
    m_mouseDown = true;
    m_pressTaken = false;
    m_click = !m_parts.footer->mouseIsOver();
    m_previousMouseX = at.x();
    m_deltaX = 0;
    if (m_click)
        m_parts.tutorial->clear();
}

void PanGesture::onRelease() {
    m_mouseDown = false;
    // With the view closed, a release only ends the press; it is not marked as taken.
    if (!m_open)
        return;
    m_pressTaken = true;
    if (!m_click || !m_parts.panView->canClickUnderMouse())
        return;
    // The follow-up is fetched before playback resumes, because every play leaves the pan view. It
    // may be empty, and runs last.
    const auto then = m_parts.panView->click();
    m_screen.play();
    if (then)
        then();
}

void PanGesture::onFrame() {
    if (m_mouseDown)
        drag();
    else if (m_open)
        glide();
}

// Small moves add up: the pointer's start moves only when a step is taken.
void PanGesture::drag() {
    // Over the footer the held pointer drives the progress bar instead, and the smoothed speed
    // stays as it was.
    if (m_parts.footer->mouseIsOver()) {
        m_parts.footer->progressBar()->enterFrame();
        return;
    }
    const double step = (pointerX() - m_previousMouseX) * Options::panSpeed;
    // Averaging with the last value softens the start: from rest, a scaled distance held at 8
    // gives 4, then 6, then 7 on successive frames.
    m_deltaX = (m_deltaX + step) / 2;
    if (!m_open && std::abs(m_deltaX) > OPENING_SPEED)
        startPanning(m_deltaX);
    // Tested again after the opening above, so the frame that opens the view can also take its
    // first step.
    if (m_open && std::abs(m_deltaX) > STEP_THRESHOLD) {
        m_previousMouseX = pointerX();
        pan(m_deltaX);
    }
}

void PanGesture::glide() {
    // The speed shrinks by a fixed share each frame: with a deceleration of 0.1, 10 becomes 9,
    // then 8.1, until it is small enough to be set to zero.
    m_deltaX *= 1 - Options::panDeceleration;
    if (std::abs(m_deltaX) > STOP_SPEED)
        pan(m_deltaX);
    else
        m_deltaX = 0;
}

void PanGesture::pan(double deltaX) {
    // Once the view has moved, letting go of the button no longer counts as a click on a page.
    m_click = false;
    m_parts.panView->pan(deltaX);
    m_parts.tutorial->clear();
    showPanTime();
}

void PanGesture::showPanTime() {
    const double time = m_parts.panView->panTime();
    // A time that is not finite leaves the progress bar where it was.
    if (std::isfinite(time))
        m_parts.footer->progressBar()->setPanPosition(time);
}

// Does nothing without a section, so the view can still be closed afterwards; callers that need it
// open check again.
void PanGesture::startPanning(double deltaX) {
    if (m_open) {
        Log::debug("Already panning");
        return;
    }
    const auto& section = m_streams.section();
    if (!section)
        return;
    Log::debug("Panning started");
    Log::debug(
        QString("Pan view opened at %1 s of section %2").arg(m_streams.currentTime()).arg(section->id));
    // The open flag is set before the pause, so whatever the pause sets off already finds the view
    // open.
    setPanning(true);
    m_parts.panView->show(section, deltaX, m_streams.currentTime());
    m_parts.footer->show();
    AnalyticsUtils::handlePageOpened(AnalyticsUtils::NAVIGATION);
    m_screen.pause();
}

void PanGesture::panToGlobalTime(double time) {
    if (!m_open)
        startPanning(0);
    if (!m_open)
        return;
    m_click = false;
    m_parts.panView->panToGlobalTime(time);
    showPanTime();
}

void PanGesture::close() {
    // Cleared even when the view is closed, so speed gathered by small moves does not carry over
    // into the next drag.
    m_deltaX = 0;
    if (!m_open)
        return;
    m_parts.panView->hide();
    setPanning(false);
    if (const auto& section = m_streams.section())
        Log::debug(QString("Pan view closed: playback goes on at %1 s of section %2")
                       .arg(m_streams.currentTime())
                       .arg(section->id));
}

// Changes the open flag together with the video and the lanes, so that the three agree.
void PanGesture::setPanning(bool panning) {
    m_open = panning;
    m_parts.video->setPanning(panning);
    m_parts.waveForms->setPanning(panning);
}

// Returns whether the key was used. The paging keys count as used even when there is no section to
// show; Enter, Escape and Tab are left to others while the view is closed.
bool PanGesture::handleKey(int key) {
    switch (key) {
    case Qt::Key_PageDown:
        moveByPages(1);
        return true;
    case Qt::Key_PageUp:
        moveByPages(-1);
        return true;
    case Qt::Key_Home:
        showPage(firstSection(m_streams.section().get()));
        return true;
    case Qt::Key_End:
        showPage(lastSection(m_streams.section().get()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_open && enter();
    case Qt::Key_Escape:
        if (!m_open)
            return false;
        m_screen.play();
        return true;
    case Qt::Key_Tab:
        return m_open && m_parts.panView->hasFocusedLabel() && focusNextLabel();
    default:
        return false;
    }
}

// A page on, or back to the start of the page at the left edge (a page further back when
// it is there already).
void PanGesture::moveByPages(int pages) {
    // Only the sign of the argument matters. With a page starting at 100 s and a margin of 2 s,
    // going back from 101 s reaches the previous page, but from 130 s returns to 100 s. Without a
    // neighbour the same page is shown again.
    if (!m_open)
        startPanning(0);
    const PanAsset* page = m_open ? m_parts.panView->pageAt(0) : nullptr;
    if (!page)
        return;
    DocumentSectionVO* section = page->section().get();
    if (pages > 0 && section->nextForPan())
        section = section->nextForPan();
    else if (pages < 0 && m_parts.panView->panTime() < section->globalStartTime + PAGE_START_MARGIN &&
             section->previousForPan())
        section = section->previousForPan();
    showPage(section);
}

void PanGesture::showPage(DocumentSectionVO* section) {
    if (!m_open)
        startPanning(0);
    if (!m_open || !section)
        return;
    m_click = false;
    // Stops any remaining glide, which would otherwise carry the view off the page on the next
    // frame.
    m_deltaX = 0;
    // The neighbour links are raw pointers, so the shared owner is recovered here; the section
    // must already be held by a shared pointer.
    m_parts.panView->showPage(section->shared_from_this());
    showPanTime();
}

// The label in focus, else the page in the middle of the screen.
bool PanGesture::enter() {
    if (m_parts.panView->hasFocusedLabel()) {
        const auto then = m_parts.panView->activateFocusedLabel();
        m_screen.play();
        if (then)
            then();
        return true;
    }
    const PanAsset* page = m_parts.panView->middlePage();
    if (!page)
        return false;
    // The page is used before playback resumes, since resuming leaves the view it belongs to.
    m_parts.panView->navigateTo(*page);
    m_screen.play();
    return true;
}

bool PanGesture::focusNextLabel() {
    return m_open && m_parts.panView->focusNextLabel();
}

// False when there is no current section or the id is not in the programme. The section already on
// screen is not navigated to again; playback simply resumes.
bool PanGesture::seekToSectionWithId(const QString& sectionId) {
    const auto& current = m_streams.section();
    DocumentSectionVO* section = current ? current->inProgramme(sectionId) : nullptr;
    if (!section)
        return false;
    if (section != current.get())
        m_navigate(*section);
    m_screen.play();
    return true;
}

void PanGesture::showProgressBarTutorial() {
    if (m_progressBarTutorialShown)
        return;
    // Set before showing, so the tutorial comes at most once however often it is requested.
    m_progressBarTutorialShown = true;
    Log::debug("showProgressBarTutorial");
    m_parts.tutorial->showTutorial(m_texts.doubleWaveformEnd);
}
