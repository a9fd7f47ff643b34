/*
 * Turns drags, the pointer and the keyboard into moves and label choices over a section's two
 * lanes. The constructor fills and places the lanes, but they are drawn only once the page is on
 * the stage. A drag first brings the page to the left edge, otherwise scrolls the lanes, otherwise
 * slides the page; panTime is then worked out again from the lanes' time and the page's x. Clicks
 * and Enter both end in clickOf(), which asks the lane that holds the label.
 */
#include "waveform/WaveFormPanAsset.h"

#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "engine/display/Stage.h"
#include "waveform/PanWaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"
#include "waveform_data/WaveFormVO.h"

#include <QGraphicsScene>
#include <algorithm>

// The section is moved into the base, so it is read back through section(). m_sectionStart is
// declared before m_lanes and is therefore ready when the lanes' time is computed from it.
WaveFormPanAsset::WaveFormPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                                   double stageHeight, double time, double, CmdActionSgnl& cmdActionSgnl)
    : PanAsset(std::move(section), stageWidth, stageHeight), m_sectionStart(sectionStartOf(*this->section())),
      m_lanes{new PanWaveFormUI(stageWidth, stageHeight / 2, time + m_sectionStart, cmdActionSgnl, 0),
              new PanWaveFormUI(stageWidth, stageHeight / 2, time + m_sectionStart, cmdActionSgnl, 1)} {
    setHandCursor(false);
    for (PanWaveFormUI* lane : m_lanes)
        addChild(lane);
    // Must precede layOut(), which reads m_singleWaveForm.
    fillLanes();
    layOut();
    addedToStageSgnl.addOnce([this] { drawLanes(); });
}

// The section's films lie in one waveform's media; the last film with a waveform decides.
double WaveFormPanAsset::sectionStartOf(const DocumentSectionVO& section) {
    const auto& videos = section.videoElements;
    const auto withWaveForm = std::find_if(videos.rbegin(), videos.rend(),
                                           [](const auto& video) { return video->waveForm != nullptr; });
    // Without any waveform the start is 0, and media time equals section time.
    return withWaveForm == videos.rend() ? 0 : (*withWaveForm)->waveForm->mediaTimeOf(section.startCuePoint);
}

// Both lanes scroll through the same stretch of time: the longer of their windows.
void WaveFormPanAsset::fillLanes() {
    const auto waveForms = section()->waveForms();
    m_singleWaveForm = waveForms.size() == 1;
    const auto laneWaveForms = WaveFormsContainerUI::forLanes(waveForms);
    for (size_t i = 0; i < m_lanes.size(); ++i)
        m_lanes[i]->setWaveForm(laneWaveForms[i], section());
    // Read only after both lanes have their waveforms: ends of 40 and 55 become 55 for both.
    const double end = std::max(m_lanes[0]->sectionEndTime(), m_lanes[1]->sectionEndTime());
    for (PanWaveFormUI* lane : m_lanes)
        lane->setSectionEndTime(end);
}

// With a single waveform the upper lane, empty, stands where the lower one does.
void WaveFormPanAsset::layOut() {
    // At a stage height of 800 the lower lane starts at 350 and, being 400 high, ends 50 above the
    // bottom; the upper one starts at 50 or, when it is empty, at 350.
    const double lowerTop = stageHeight() / 2 - PADDING;
    m_lanes[0]->setPos(0, m_singleWaveForm ? lowerTop : PADDING);
    m_lanes[1]->setPos(0, lowerTop);
}

void WaveFormPanAsset::drawLanes() {
    for (PanWaveFormUI* lane : m_lanes)
        lane->draw();
}

void WaveFormPanAsset::onResize(double width, double height) {
    PanAsset::onResize(width, height);
    for (PanWaveFormUI* lane : m_lanes)
        lane->onResize(width, height / 2);
    layOut();
}

// --- panning ---

void WaveFormPanAsset::pan(double deltaX) {
    if (!bringToLeftEdge(deltaX))
        scrollOrSlide(deltaX);
    // Needed after either branch, since both the page's x and the lanes' time enter into it.
    updatePanTime();
}

// A page off the left edge coming back, or one to its right arriving, stops at it.
bool WaveFormPanAsset::bringToLeftEdge(double deltaX) {
    if (x() > 0 && deltaX < 0) {
        // At x 30 a step of -50 moves the page by 30 only, to 0; a step of -10 leaves it at 20.
        setX(x() - std::min(x(), -deltaX));
        return true;
    }
    if (x() < 0 && deltaX > 0) {
        setX(x() + std::min(-x(), deltaX));
        return true;
    }
    // Also the answer at the edge itself and for a step leading further away from it.
    return false;
}

void WaveFormPanAsset::scrollOrSlide(double deltaX) {
    if (deltaX == 0)
        return;
    // One lane able to scroll is enough to hold the page, and both lanes are then given the step.
    const bool scrolls = std::any_of(m_lanes.begin(), m_lanes.end(),
                                     [deltaX](const PanWaveFormUI* lane) { return lane->canPan(deltaX); });
    if (!scrolls) {
        PanAsset::pan(deltaX);
        return;
    }
    for (PanWaveFormUI* lane : m_lanes)
        lane->pan(deltaX);
}

// The section's time under the left edge of the screen.
void WaveFormPanAsset::updatePanTime() {
    const double rightEnd = std::max(m_lanes[0]->time(), m_lanes[1]->time());
    // With the lanes at 100, 20 seconds visible and a section start of 60, a page at x 0 gives 20;
    // slid right by half the stage width it gives 100 - 30 - 60 = 10.
    panTime = rightEnd - (1 + x() / stageWidth()) * Options::waveformVisibleDuration - m_sectionStart;
}

// --- labels ---

bool WaveFormPanAsset::canClickUnderMouse() const {
    return labelUnderPointer() != nullptr;
}

std::function<void()> WaveFormPanAsset::clickUnderMouse() {
    return clickOf(labelUnderPointer());
}

// One of this page's labels, found by itself or by one of its texts.
SyntheRenderer* WaveFormPanAsset::labelUnderPointer() const {
    const Stage* onStage = stage();
    if (!onStage)
        return nullptr;
    // Qt lists the topmost item first, so the front one of two overlapping labels wins.
    for (QGraphicsItem* item : scene()->items(onStage->pointer())) {
        auto* label = dynamic_cast<SyntheRenderer*>(item);
        if (!label && item->parentItem())
            label = dynamic_cast<SyntheRenderer*>(item->parentItem());
        // The scene holds more than this page, so a label found elsewhere in it is passed over.
        if (label && contains(label))
            return label;
    }
    return nullptr;
}

PanWaveFormUI* WaveFormPanAsset::laneOf(const SyntheRenderer& label) const {
    const auto holder = std::find_if(m_lanes.begin(), m_lanes.end(),
                                     [&label](const PanWaveFormUI* lane) { return lane->contains(&label); });
    return holder == m_lanes.end() ? nullptr : *holder;
}

std::function<void()> WaveFormPanAsset::clickOf(const SyntheRenderer* label) const {
    // A null label, or one that neither lane holds, ends in an empty function, which callers must
    // test before running.
    const PanWaveFormUI* lane = label ? laneOf(*label) : nullptr;
    return lane ? lane->clickOf(*label) : std::function<void()>{};
}

// Those whose texts reach the screen, from left to right.
std::vector<SyntheRenderer*> WaveFormPanAsset::labelsOnScreen() const {
    std::vector<SyntheRenderer*> shown;
    // Compared in scene coordinates, so the page's own offset and the lanes' scrolling both count.
    const QRectF screen(0, 0, stageWidth(), stageHeight());
    for (const PanWaveFormUI* lane : m_lanes)
        for (SyntheRenderer* label : lane->labels())
            if (screen.intersects(label->mapRectToScene(label->childrenBoundingRect())))
                shown.push_back(label);
    // The labels were gathered lane by lane; sorting by x mixes the two lanes into one reading
    // order.
    std::sort(shown.begin(), shown.end(), [](const SyntheRenderer* a, const SyntheRenderer* b) {
        return a->scenePos().x() < b->scenePos().x();
    });
    return shown;
}

bool WaveFormPanAsset::focusNextLabel() {
    const auto shown = labelsOnScreen();
    const auto current = std::find(shown.begin(), shown.end(), m_focused.data());
    // With no focus, or with the focused label scrolled off screen, the search ends at end() and
    // the first label is next.
    const auto next = current == shown.end() ? shown.begin() : current + 1;
    clearFocus();
    // Past the last label, or with none on screen, the focus is already cleared, so a further call
    // starts again from the left.
    if (next == shown.end())
        return false;
    m_focused = *next;
    m_focused->setFocused(true);
    return true;
}

std::function<void()> WaveFormPanAsset::activateFocusedLabel() {
    // If the label has been deleted the QPointer is null, and the result is an empty function.
    return clickOf(m_focused.data());
}

void WaveFormPanAsset::clearFocus() {
    if (m_focused)
        m_focused->setFocused(false);
    m_focused = nullptr;
}
