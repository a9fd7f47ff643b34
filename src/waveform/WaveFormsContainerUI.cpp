/*
 * Keeps two stacked waveform lanes in step with the streams and turns pointer, click and keyboard
 * input into requests on the action signal. A section arrives through setWaveForms, which fills
 * the lanes but leaves the active lane as it was; playWaveForm and followStream are what move it,
 * and the inactive lane is derived from it. A switch goes round a loop: hover or keyboard marks it
 * in progress and dispatches, and playWaveForm for the requested curve makes the lane active and
 * clears the mark. Fades share one progress flag, which holds off the pointer's own opacity
 * changes until the fade is done.
 */
#include "waveform/WaveFormsContainerUI.h"

#include "common/DeviceUtils.h"
#include "common/IDocScreen.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "curtain/PhotoLoader.h"
#include "engine/display/HitArea.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"
#include "engine/time/Timer.h"
#include "waveform/WaveFormUI.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/EmptyFormPartVo.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>
#include <cmath>

WaveFormsContainerUI::WaveFormsContainerUI(PhotoLoader& halo, int stageWidth, int stageHeight,
                                           CmdActionSgnl& cmdActionSgnl)
    : m_halo(halo), m_cmdActionSgnl(cmdActionSgnl), m_stageWidth(stageWidth),
      m_stageHeight(stageHeight), m_lanes{new WaveFormUI(stageWidth, stageHeight / 2.0, 0),
                                          new WaveFormUI(stageWidth, stageHeight / 2.0, 1)} {
    for (WaveFormUI* lane : m_lanes) {
        lane->setCmdActionSgnl(&m_cmdActionSgnl);
        addChild(lane);
    }
    layOut();
    eventSgnl.add([this](DisplayEvent& event) { onClick(event); });
}

// The stage's signal holds a lambda that captures this object, so the listener has to go before
// the object does.
WaveFormsContainerUI::~WaveFormsContainerUI() {
    if (m_listenedStage)
        m_listenedStage->pointerMoveSgnl.remove(m_moveListener);
}

void WaveFormsContainerUI::setDocScreen(IDocScreen* screen) {
    m_screen = screen;
    for (WaveFormUI* lane : m_lanes)
        lane->setDocScreen(screen);
}

void WaveFormsContainerUI::onResize(int width, int height) {
    m_stageWidth = width;
    m_stageHeight = height;
    for (WaveFormUI* lane : m_lanes)
        lane->onResize(width, height / 2);
    layOut();
}

// The lanes overlap by twice the padding in the middle; the whole stage takes the
// pointer, so that a tap in a lane's half reaches the container.
void WaveFormsContainerUI::layOut() {
    // With a height of 1080 and a padding of 20, the upper lane starts at 20 and the lower at 520;
    // each is 540 high, so they share the 40 pixels from 520 to 560.
    const double padding = Options::waveformPadding;
    m_lanes[0]->setPos(0, padding);
    m_lanes[1]->setPos(0, m_stageHeight / 2.0 - padding);
    setHitArea(HitArea::rectangle(m_stageWidth, m_stageHeight));
}

// --- waveforms and parts ---

void WaveFormsContainerUI::setWaveForms(const std::optional<WaveFormList>& waveForms,
                                        std::shared_ptr<DocumentSectionVO> section) {
    // A pointer already resting over the other lane must not switch streams as soon as a section
    // starts. Hover switching stays off until onPointerMove sees the pointer in the playing half.
    m_switchingDisabled = true;
    m_section = std::move(section);
    m_hasWaveForms = waveForms.has_value();
    m_hasTwoWaveForms = waveForms && waveForms->size() > 1;
    // forLanes returns at least two entries, none of them null, which is what lets the loops below
    // index by lane and dereference without checks.
    m_waveForms = forLanes(waveForms.value_or(WaveFormList{}));
    for (const auto& waveForm : m_waveForms)
        waveForm->resetPlayedSynthes();
    for (size_t i = 0; i < m_lanes.size(); ++i)
        m_lanes[i]->setWaveForm(m_waveForms[i], m_section);
    cursorRule(false);
}

WaveFormsContainerUI::WaveFormList WaveFormsContainerUI::forLanes(WaveFormList waveForms) {
    // The first padding goes in front and the second behind: a list of A becomes empty, A and
    // skips the second step, while an empty list passes through both.
    if (waveForms.size() < 2)
        waveForms.insert(waveForms.begin(), WaveFormVO::createEmpty());
    if (waveForms.size() < 2)
        waveForms.push_back(WaveFormVO::createEmpty());
    for (auto& waveForm : waveForms)
        if (!waveForm)
            waveForm = WaveFormVO::createEmpty();
    return waveForms;
}

// Matches by identity, not content: the caller must pass the same object that setWaveForms
// received. Null matches no lane, and entries beyond the second are not searched.
WaveFormUI* WaveFormsContainerUI::laneHolding(const std::shared_ptr<WaveFormVO>& waveForm) const {
    for (size_t i = 0; i < m_lanes.size() && i < m_waveForms.size(); ++i)
        if (waveForm && m_waveForms[i] == waveForm)
            return m_lanes[i];
    return nullptr;
}

void WaveFormsContainerUI::followStream(const std::shared_ptr<WaveFormVO>& waveForm) {
    if (WaveFormUI* holder = laneHolding(waveForm)) {
        m_active = holder;
        blurTheOtherLane();
    }
}

// Needs an active lane, since both pointers are used unchecked; the callers set it just before.
void WaveFormsContainerUI::blurTheOtherLane() {
    m_active->setBlur(false);
    getInactiveRenderer()->setBlur(true);
}

void WaveFormsContainerUI::playWaveForm(const std::shared_ptr<WaveFormVO>& waveForm,
                                        const std::shared_ptr<CuePointVO>& cuePoint, bool sync) {
    WaveFormUI* holder = laneHolding(waveForm);
    // A curve that neither lane holds leaves the lanes as they are, but the switch still has to be
    // marked as over, or switchPossible would refuse every later one.
    if (!holder) {
        m_switchInProgress = false;
        return;
    }
    m_active = holder;
    WaveFormUI* other = getInactiveRenderer();
    const int partIndex = cuePoint ? cuePoint->index : 0;
    if (!Options::pauseWhenSwitching) {
        // The active lane starts first because its current part is then handed to the other lane
        // for its random curve.
        m_active->play(partIndex);
        other->playRandom(m_active->currentPart());
    } else {
        // Without a cue point the lane resumes rather than restarting at part 0, and is given the
        // part of the lane being left. That read has to come before pauseInactiveWaveForm, which
        // may put a random curve on that lane.
        if (cuePoint)
            m_active->play(partIndex);
        else
            m_active->resume(other->currentPart());
        pauseInactiveWaveForm(sync);
    }
    blurTheOtherLane();
    m_switchInProgress = false;
}

// The lane just left freezes while the viewer may still switch back to it.
void WaveFormsContainerUI::pauseInactiveWaveForm(bool sync) {
    WaveFormUI* other = getInactiveRenderer();
    if (!other)
        return;
    const WaveFormPartVO* otherPart = other->currentPart();
    const bool windowOpen = m_switchBackTimer && m_switchBackTimer->running();
    // No part, or a switch-back window that is closed or was never set, gives a new random curve.
    // While the window is open, a real part is paused, a random one is replaced when sync is set,
    // and a random one without sync runs on untouched.
    if (!otherPart || !windowOpen)
        other->playRandom(m_active->currentPart());
    else if (otherPart->isRandom && sync)
        other->playRandom(m_active->currentPart());
    else if (!otherPart->isRandom)
        other->pause();
}

void WaveFormsContainerUI::playAllWaveForms(const std::shared_ptr<WaveFormVO>& waveForm,
                                            const std::shared_ptr<CuePointVO>& cuePoint) {
    const int index = cuePoint ? cuePoint->index : 0;
    // A cue point's index defaults to -1, so both ends of the range are checked; an index outside
    // it keeps the caption part chosen earlier.
    if (waveForm && index >= 0 && index < int(waveForm->parts.size()))
        m_partForCaptions = waveForm->parts[size_t(index)].get();
    // Every curve is heard: none is another stream's, whatever the section before left. A
    // lane without a curve of its own shows only what an earlier stream left on it.
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        m_lanes[i]->play(0);
        m_lanes[i]->setBlur(i >= m_waveForms.size() || m_waveForms[i]->parts.empty());
    }
}

void WaveFormsContainerUI::randomizeInactiveWaveForm() {
    if (WaveFormUI* other = getInactiveRenderer())
        other->playRandom(m_active->currentPart());
}

void WaveFormsContainerUI::pause() {
    // Besides halting the drawing, this flag blocks hoverSwitch and chooseLane; the opacity
    // preview still follows the pointer.
    m_paused = true;
    for (WaveFormUI* lane : m_lanes)
        lane->pauseDrawing();
}

void WaveFormsContainerUI::resume() {
    m_paused = false;
    for (WaveFormUI* lane : m_lanes)
        lane->resumeDrawing();
}

void WaveFormsContainerUI::clear() {
    for (WaveFormUI* lane : m_lanes)
        lane->clear();
}

void WaveFormsContainerUI::setBuffering(bool buffering) {
    for (WaveFormUI* lane : m_lanes)
        lane->setBuffering(buffering);
}

// Null until a lane has first become active; afterwards it is whichever lane is not the active
// one.
WaveFormUI* WaveFormsContainerUI::getInactiveRenderer() const {
    if (!m_active)
        return nullptr;
    return m_active == m_lanes[0] ? m_lanes[1] : m_lanes[0];
}

int WaveFormsContainerUI::currentWaveFormIndex() const {
    return m_active ? m_active->waveIndex : -1;
}

WaveFormPartVO* WaveFormsContainerUI::currentWaveFormPart() const {
    // An empty placeholder part counts as nothing playing, so the part remembered by
    // playAllWaveForms is returned instead, which may itself be null.
    WaveFormPartVO* playing = m_active ? m_active->currentPart() : nullptr;
    if (playing && !dynamic_cast<EmptyFormPartVo*>(playing))
        return playing;
    return m_partForCaptions;
}

// --- fades ---

// A fade still under way (a hide waiting for its delay, say) is replaced even where the
// opacity is already the one asked for: it would undo this one later.
void WaveFormsContainerUI::show(double duration, double alpha) {
    if (alpha == opacity() && !m_fadeInProgress)
        return;
    m_waveFormsVisible = true;
    // An earlier hide may have made the container invisible at its end, so it is made visible
    // again before the opacity rises.
    setVisible(true);
    fadeTo(alpha, duration, 0, false);
    m_halo.show(duration, 0, alpha);
}

void WaveFormsContainerUI::hide(double duration, double alpha, double delay) {
    if (alpha == opacity() && !m_fadeInProgress)
        return;
    // Cleared at once, not when the fade ends, so that no switch can be requested during the delay
    // or the fade.
    m_waveFormsVisible = false;
    fadeTo(alpha, duration, delay, true);
}

// A fade of no time applies at once: the screen hides the container and may show it
// again for its first section within the same call, before any frame.
void WaveFormsContainerUI::fadeTo(double alpha, double duration, double delay, bool hideAtEnd) {
    m_fadeInProgress = true;
    auto done = [this, hideAtEnd] {
        m_fadeInProgress = false;
        cursorRule(false);
        // The opacity is tested as well because a hide may stop at a partial value: one to 0.3
        // leaves the container drawn, one to 0 makes it invisible.
        if (hideAtEnd && opacity() <= INVISIBLE_ALPHA)
            setVisible(false);
    };
    Tweener& tweener = FrameDriver::current().tweener();
    if (duration <= 0 && delay <= 0) {
        // A tween still running would go on changing the opacity after it is set here, so it is
        // cancelled first.
        tweener.cancel(this);
        setOpacity(alpha);
        done();
        return;
    }
    TweenOptions options;
    options.delay = delay;
    options.easing = Easing::Linear;
    options.onComplete = done;
    fadeOpacity(this, alpha, duration, options);
}

// --- the pointer ---

QPointF WaveFormsContainerUI::pointer() const {
    const Stage* onStage = stage();
    return onStage ? onStage->pointer() : QPointF();
}

bool WaveFormsContainerUI::activeNavigation() const {
    return m_section && m_section->activeNavigation;
}

void WaveFormsContainerUI::setMouseNavigation(bool on) {
    // The old listener is removed even when navigation is being turned on, so repeated calls never
    // leave two registered.
    if (m_listenedStage)
        m_listenedStage->pointerMoveSgnl.remove(m_moveListener);
    m_listenedStage = nullptr;
    m_moveListener = 0;
    if (on && stage()) {
        m_listenedStage = stage();
        m_moveListener = m_listenedStage->pointerMoveSgnl.add([this](QPointF at) { onPointerMove(at); });
    }
    // Refreshes the preview without allowing a switch; turning navigation off also forces the
    // cursor back to its automatic shape.
    update(false, !on);
}

void WaveFormsContainerUI::onPointerMove(QPointF at) {
    // The horizontal and vertical distances are added and scaled to reference pixels. With a ratio
    // of 1.5, a move of 9 across and 6 down gives 15 / 1.5 = 10, below DELTA and so a hover. The
    // first move counts as 0.
    const double movement =
        m_lastPointer ? (std::abs(at.x() - m_lastPointer->x()) + std::abs(at.y() - m_lastPointer->y())) /
                            DeviceUtils::ratioH
                      : 0;
    // Stored before the footer check, so that the first move after leaving the footer is measured
    // from the previous position and not from where the pointer entered.
    m_lastPointer = at;
    if (m_screen && m_screen->isPointerOverFooter())
        return;
    if (m_switchingDisabled && inPlayingHalf(at))
        m_switchingDisabled = false;
    if (m_screen && m_screen->isCursorVisible() && opacity() > 0)
        update(movement < DELTA && !m_switchingDisabled);
}

void WaveFormsContainerUI::update(bool switchAllowed, bool forceCursor) {
    if (switchAllowed && !m_panning && !m_paused)
        hoverSwitch();
    previewOpacity();
    cursorRule(forceCursor);
}

void WaveFormsContainerUI::hoverSwitch() {
    // The opacity limit means that after a preview the curves must first fade back above 0.7
    // before a hover can switch.
    if (!switchPossible() || DeviceUtils::isMobile() || opacity() <= ALPHA_FOR_20_PERCENT_VIDEO ||
        !overOtherCurve(pointer()))
        return;
    // Set before dispatching, since a listener may call playWaveForm during the dispatch and clear
    // it; it also keeps further pointer moves from repeating the request.
    m_switchInProgress = true;
    dispatchInactiveClicked();
}

bool WaveFormsContainerUI::switchPossible() const {
    return m_waveFormsVisible && m_hasTwoWaveForms && !m_switchInProgress && m_active &&
           (!m_screen || m_screen->isOtherStreamPlayable());
}

// --- the keyboard ---

void WaveFormsContainerUI::chooseLane(int index) {
    // The panning and pause checks are repeated here because this path does not go through update,
    // which makes them for the hover.
    if (index < 0 || index >= int(m_lanes.size()) || m_lanes[size_t(index)] == m_active || m_panning ||
        m_paused || !switchPossible())
        return;
    m_switchInProgress = true;
    dispatchInactiveClicked();
}

// Collects labels from both lanes, including those only partly inside the stage, and orders them
// by horizontal position alone, so focus may alternate between lanes.
std::vector<std::pair<SyntheRenderer*, WaveFormUI*>> WaveFormsContainerUI::labelsOnScreen() const {
    std::vector<std::pair<SyntheRenderer*, WaveFormUI*>> shown;
    const QRectF stageArea(0, 0, m_stageWidth, m_stageHeight);
    for (WaveFormUI* lane : m_lanes)
        for (SyntheRenderer* label : lane->labels())
            if (stageArea.intersects(label->sceneBoundingRect()))
                shown.emplace_back(label, lane);
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.first->scenePos().x() < b.first->scenePos().x(); });
    return shown;
}

bool WaveFormsContainerUI::labelsCross(const QRectF& box) const {
    if (!isVisible() || opacity() <= INVISIBLE_ALPHA)
        return false;
    const auto shown = labelsOnScreen();
    return std::any_of(shown.begin(), shown.end(), [&box](const auto& entry) {
        return box.intersects(entry.first->sceneBoundingRect());
    });
}

void WaveFormsContainerUI::focusNextSynthe() {
    const auto shown = labelsOnScreen();
    if (m_focused)
        m_focused->setFocused(false);
    const auto current = std::find_if(shown.begin(), shown.end(),
                                      [this](const auto& entry) { return entry.first == m_focused; });
    // With labels A, B and C, focus goes from B to C and from C to A. A focused label that is gone
    // or off screen is not found, so the search restarts at the first; with no labels, begin
    // equals end and the focus becomes null.
    const auto next = current == shown.end() || current + 1 == shown.end() ? shown.begin() : current + 1;
    m_focused = next == shown.end() ? nullptr : next->first;
    if (m_focused)
        m_focused->setFocused(true);
}

void WaveFormsContainerUI::activateFocusedSynthe() {
    // Searching only the labels on screen means a focused label that has moved off the stage is
    // not activated.
    for (const auto& [label, lane] : labelsOnScreen())
        if (label == m_focused)
            lane->activate(*label);
}

// Only asks for the switch: the active lane stays the same until playWaveForm or followStream
// names the other curve.
void WaveFormsContainerUI::dispatchInactiveClicked() {
    m_cmdActionSgnl.dispatch(std::make_shared<ActionSgnlVO>(
        ActionSgnlVO::INACTIVE_WAVEFORM_CLICKED,
        ActionSgnlVO::PayloadMap{
            {"activeRenderer", static_cast<IWaveFormRenderer*>(m_active)},
            {"inactiveRenderer", static_cast<IWaveFormRenderer*>(getInactiveRenderer())}}));
}

// Resting on the playing curve lowers the veil so that the film shows through.
void WaveFormsContainerUI::previewOpacity() {
    // Since show raises the fade flag, further moves during a preview fade do not restart it; a
    // pointer that has left the curve meanwhile is noticed at the first update after the fade.
    if (DeviceUtils::isMobile() || !m_hasWaveForms || m_fadeInProgress)
        return;
    const bool preview = overPlayingCurve(pointer());
    const double target = preview ? 1 - Options::videoPreviewAlpha : 1;
    // The duration grows with the distance, so the speed is constant. With a videoPreviewAlpha of
    // 0.8 the target is 0.2, and the fade from 1 takes 2.8 * 0.8 = 2.24 seconds.
    if (target != opacity())
        show(PREVIEW_FADE_PER_ALPHA * std::abs(opacity() - target), target);
}

// Only a forced rule changes anything off phones and tablets, which have no pointer
// to shape.
void WaveFormsContainerUI::cursorRule(bool forced) {
    if (forced && activeNavigation())
        if (Stage* onStage = stage())
            onStage->setCursorName("auto");
}

bool WaveFormsContainerUI::inPlayingHalf(QPointF at) const {
    const bool upper = at.y() < m_stageHeight / 2.0;
    // With no active lane the comparison fails, so the lower half counts as the playing one.
    return m_active == m_lanes[0] ? upper : !upper;
}

bool WaveFormsContainerUI::overPlayingCurve(QPointF at) const {
    if (!m_active)
        return false;
    // Phones and tablets go by the half of the stage touched; elsewhere the pointer has to be over
    // the curve itself.
    return DeviceUtils::isMobile() ? inPlayingHalf(at) : m_active->mouseIsOverWaveform();
}

bool WaveFormsContainerUI::overOtherCurve(QPointF at) const {
    const WaveFormUI* other = getInactiveRenderer();
    if (!other)
        return false;
    return DeviceUtils::isMobile() ? !inPlayingHalf(at) : other->mouseIsOverWaveform();
}

void WaveFormsContainerUI::onClick(DisplayEvent& event) {
    if (event.type != DisplayEvent::CLICK || m_panning || !m_section || !m_section->hasWaveForms ||
        !activeNavigation())
        return;
    if (overPlayingCurve(pointer())) {
        if (m_screen && m_screen->isPlaying())
            m_screen->hideMouse();
        m_cmdActionSgnl.dispatch(std::make_shared<ActionSgnlVO>(ActionSgnlVO::ACTIVE_WAVEFORM_CLICKED));
        // No fade starts here, but the mark stops previewOpacity from changing the opacity until a
        // later fade completes, and lets show or hide run even when the opacity already matches.
        m_fadeInProgress = true;
    } else if (DeviceUtils::isMobile()) {
        // Off phones and tablets a click outside the playing curve does nothing, as hovering asks
        // for the switch there.
        dispatchInactiveClicked();
    }
}
