#include "waveform/WaveFormUI.h"

#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/IDocScreen.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "engine/display/Filters.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"
#include "waveform/SyntheLayout.h"
#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUISlice.h"
#include "waveform_data/EmptyFormPartVo.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>
#include <cmath>

namespace {
// Finished canvases stay this long after they have scrolled out at the left, unless
// they are a lane's width out by then (on a short visible duration).
constexpr double SLICE_KEEP_AFTER_LEAVING = 20;

double wallNow() {
    return FrameDriver::current().now();
}

bool isEmptyPart(const WaveFormPartVO* part) {
    return dynamic_cast<const EmptyFormPartVo*>(part) != nullptr;
}
} // namespace

const WaveFormPointVO* WaveFormUI::sampleBefore(const WaveFormPointVO& point) {
    const WaveFormPartVO* part = point.part;
    if (point.index > 0 && point.index - 1 < int(part->points.size()))
        return &part->points[size_t(point.index - 1)];
    const WaveFormPartVO* previous = part->previous;
    return previous && !previous->points.empty() ? &previous->points.back() : nullptr;
}

WaveFormUI::WaveFormUI(double width, double height, int waveIndex)
    : waveIndex(waveIndex), m_width(width), m_height(height), m_pen(new Shape) {
    m_pen->setVisible(false);
    m_pen->setMouseEnabled(false);
    m_pen->setPos(penX(), m_height / 2);
    addChild(m_pen);
}

WaveFormUI::~WaveFormUI() {
    dispose();
}

void WaveFormUI::dispose() {
    // The listener calls into this object, so it has to be gone before the object is destroyed.
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
}

double WaveFormUI::visibleDuration() const {
    return Options::waveformVisibleDuration;
}

double WaveFormUI::currentTime() const {
    if (!m_reference)
        return 0;
    // While paused (or buffering) the clock stands at the pause's start.
    return (m_pauseStart ? *m_pauseStart : wallNow()) - *m_reference;
}

// The present lies at the pen and a time visibleDuration() ago at x 0. With the pen at 600 and 20
// seconds visible, a sample 5 seconds old is at 600 * (1 - 5 / 20) = 450.
double WaveFormUI::xOf(double clockTime) const {
    return penX() * (1 - (currentTime() - clockTime) / visibleDuration());
}

double WaveFormUI::yOf(double relativeValue, const WaveFormPartVO& part, double t) const {
    return yInLane(m_height, relativeValue, part, t);
}

double WaveFormUI::yInLane(double laneHeight, double relativeValue, const WaveFormPartVO& part, double t) {
    return laneHeight * ((1 - part.getCenter(t)) / 2 - relativeValue * part.getAmplitude(t) / 4);
}

// --- parts ---

void WaveFormUI::setWaveForm(std::shared_ptr<WaveFormVO> waveForm,
                             std::shared_ptr<DocumentSectionVO> section) {
    // The old slice is closed but kept, so the curve drawn so far goes on scrolling. Without a
    // current part the next resume() starts at part 0.
    finishSlice();
    m_waveForm = std::move(waveForm);
    m_section = std::move(section);
    m_currentPart.reset();
}

// An index within the list plays that part as the active curve. An index outside it gives an
// inactive curve made from another part of the same waveform. Without any parts an empty part
// stands in, the pen is hidden and no drawing is requested.
void WaveFormUI::play(int partIndex, const WaveFormPartVO* otherPlaying) {
    finishSlice();
    const auto& parts = m_waveForm ? m_waveForm->parts : WaveFormVO::PartList{};
    if (!parts.empty() && partIndex >= 0 && partIndex < int(parts.size())) {
        m_currentPart = parts[size_t(partIndex)];
        active = true;
        m_lastIndexPlayed = partIndex;
        m_pen->setVisible(true);
    } else if (!parts.empty()) {
        // m_lastIndexPlayed is left alone here, since no part was played by its index.
        active = false;
        m_currentPart = WaveFormPartVO::createRandomFrom(m_waveForm->getNextWaveFormPart(otherPlaying).get());
        m_pen->setVisible(true);
    } else {
        m_currentPart = std::make_shared<EmptyFormPartVo>();
        active = true;
        m_lastIndexPlayed = partIndex;
        m_pen->setVisible(false);
    }
    // The part's time zero is set by the next ensureSlice(), so it falls on the first draw rather
    // than on this call.
    m_partStart.reset();
    // Samples of the previous part were drawn, so -1 asks drawConnection() to join its end to the
    // new part.
    if (m_lastDrawnIndex > 0)
        m_lastDrawnIndex = -1;
    // The clock starts once; later parts run on the same clock, which keeps the slices already
    // drawn in their places.
    if (!m_reference)
        m_reference = wallNow();
    m_pen->setY(m_height / 2);
    if (!isEmptyPart(m_currentPart.get()))
        requestState(State::Playing);
}

bool WaveFormUI::drawsSamples() const {
    return m_currentPart && !isEmptyPart(m_currentPart.get());
}

void WaveFormUI::pause() {
    // An inactive curve ignores this call; only the active one is paused.
    if (active && drawsSamples())
        pauseDrawing();
}

void WaveFormUI::resume(const WaveFormPartVO* otherPlaying) {
    // An index of -1 means that no part has been played by its index yet, so there is nothing to
    // go on with and part 0 is started.
    if (m_currentPart && m_lastIndexPlayed != -1)
        resumeDrawing();
    else
        play(0, otherPlaying);
}

void WaveFormUI::resumeDrawing() {
    if (drawsSamples())
        requestState(State::Playing);
}

void WaveFormUI::pauseDrawing() {
    finishSlice();
    requestState(State::Paused);
}

// --- drawing states ---

void WaveFormUI::requestState(State state) {
    // While the screen itself is not playing, a request to play ends in the paused state; drawing
    // then needs a new request.
    if (state == State::Playing && m_screen && !m_screen->isPlaying())
        state = State::Paused;
    // Entering a state twice would add a second frame listener, of which only the last could be
    // removed.
    if (state == m_state)
        return;
    m_state = state;
    if (state == State::Playing)
        enterPlaying();
    else
        enterPaused();
}

void WaveFormUI::enterPlaying() {
    restartClock();
    m_pen->setVisible(true);
    m_frameListener = FrameDriver::current().frameSgnl.add([this] { onFrame(); });
}

void WaveFormUI::enterPaused() {
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    // If buffering has already stopped the clock, its earlier stop time is kept; otherwise the
    // clock would jump ahead.
    if (!m_pauseStart)
        m_pauseStart = wallNow();
    m_pen->setVisible(false);
}

// The clock goes on from where it stood, without a jump over the pause.
void WaveFormUI::restartClock() {
    // With the reference at 100 and a pause from 130 to 150, the reference moves to 120: the clock
    // reads 30 before and after the pause.
    if (m_pauseStart && m_reference)
        *m_reference += wallNow() - *m_pauseStart;
    m_pauseStart.reset();
}

void WaveFormUI::onFrame() {
    // The listener stays in place during buffering and only the clock is held, so the first frame
    // afterwards goes on by itself.
    if (m_buffering) {
        if (!m_pauseStart)
            m_pauseStart = wallNow();
        return;
    }
    restartClock();
    // Drawing comes first because it makes the slice that labels are attached to and sets
    // m_partStart, both needed to hand out synthes.
    draw();
    handOutSynthes();
}

// --- canvases ---

// A canvas scrolls a lane's width in the visible duration: finished by then, its
// points, each drawn within the lane's reach, spread over two lanes' width at most
// however short the duration.
void WaveFormUI::ensureSlice() {
    const double longest = visibleDuration() * SLICE_MAX_DURATION_FACTOR;
    const double longestBlurred = std::min(BLURRED_SLICE_MAX_DURATION, longest);
    if (m_slice &&
        (currentTime() - m_slice->startTime > (m_blurred ? longestBlurred : longest) || m_slice->full()))
        finishSlice();
    if (m_slice)
        return;
    m_slice = new WaveFormUISlice(WaveFormUISlice::reachOf(m_width, m_height));
    m_slice->color = active ? ACTIVE_COLOR : INACTIVE_COLOR;
    // The playing curve is one pixel wide; the other one's half pixel, held as an
    // unsigned 0, is a hairline.
    m_slice->thickness = unsigned(active ? LINE_THICKNESS : INACTIVE_LINE_THICKNESS);
    addChildAt(m_slice, 0);
    m_slice->setPos(penX(), 0);
    m_slice->setBlurred(m_blurred);
    m_pen->clear();
    m_pen->beginFill(QColor::fromRgb(m_slice->color));
    m_pen->drawCircle(0, 0, PEN_RADIUS);
    m_pen->endFill();
    m_slice->startTime = currentTime();
    if (!m_partStart)
        m_partStart = currentTime();
    m_slices.push_back(m_slice);
}

void WaveFormUI::finishSlice() {
    if (!m_slice)
        return;
    m_slice->finish(currentTime());
    m_slice = nullptr;
}

void WaveFormUI::placeSlices() {
    const double now = currentTime();
    for (auto it = m_slices.begin(); it != m_slices.end();) {
        WaveFormUISlice* slice = *it;
        // Whole pixels: a curve moving a third of a pixel a frame is drawn again only
        // when it has moved one.
        slice->setX(std::round(xOf(slice->startTime)));
        const bool leftLongAgo = now - slice->endTime > visibleDuration() + SLICE_KEEP_AFTER_LEAVING;
        // The curve's own extent, which a label on it passes by less than a lane's width.
        const bool farOut = slice->mapRectToParent(slice->canvas()->boundingRect()).right() < -m_width;
        if (slice->finished() && (leftLongAgo || farOut)) {
            delete slice;
            it = m_slices.erase(it);
            continue;
        }
        ++it;
    }
}

void WaveFormUI::clear() {
    // Closing the slice first sets m_slice to null; otherwise it would point at a slice deleted
    // just below.
    finishSlice();
    for (WaveFormUISlice* slice : m_slices)
        delete slice;
    m_slices.clear();
    m_pen->setVisible(false);
}

void WaveFormUI::onResize(int width, int height) {
    m_width = width;
    m_height = height;
    m_pen->setPos(penX(), m_height / 2);
    // The slices were drawn for the old size. With the list empty, draw() takes its first-draw
    // path and rebuilds the history and the labels, and index 0 makes it draw the current part
    // again from its start.
    clear();
    if (m_currentPart && m_state == State::Playing) {
        m_lastDrawnIndex = 0;
        draw();
    }
}

void WaveFormUI::setBlur(bool blurred) {
    if (DeviceUtils::isMobile())
        return;
    m_blurred = blurred;
    // The next draw opens a new slice, to which the length limit for the new setting applies.
    if (blurred)
        finishSlice();
    for (WaveFormUISlice* slice : m_slices)
        slice->setBlurred(blurred);
    if (blurred)
        Filters::blur(m_pen, WaveFormUISlice::BLUR);
    else
        Filters::clear(m_pen);
    setOpacity(blurred ? BLURRED_ALPHA : 1);
}

bool WaveFormUI::mouseIsOverWaveform() const {
    const Stage* onStage = stage();
    if (!onStage)
        return false;
    return std::any_of(m_slices.begin(), m_slices.end(),
                       [at = onStage->pointer()](const WaveFormUISlice* slice) { return slice->hits(at); });
}

// --- the curve ---

void WaveFormUI::draw() {
    // Must be read before ensureSlice(), which adds a slice to the list.
    const bool firstDraw = m_slices.empty();
    ensureSlice();
    placeSlices();
    if (!m_currentPart)
        return;
    if (firstDraw) {
        drawHistory();
        drawPastSynthes();
    } else {
        drawConnection();
    }
    drawNewSamples();
    m_slice->refreshHitArea();
}

double WaveFormUI::sampleStep() const {
    // The lower bound of 1 prevents a division by zero for a part without a frame rate.
    return Options::pointsFrequency / double(std::max(1, m_currentPart->fps));
}

double WaveFormUI::sampleClockTime(int index) const {
    return m_partStart.value_or(currentTime()) + index * sampleStep();
}

QPointF WaveFormUI::samplePoint(int index) {
    WaveFormPartVO& part = *m_currentPart;
    // The x follows the clock, while the centre and amplitude behind y are looked up at the time
    // within the part.
    return {xOf(sampleClockTime(index)), yOf(part.getPoint(index), part, index * sampleStep())};
}

void WaveFormUI::drawNewSamples() {
    if (!drawsSamples() || !m_partStart)
        return;
    const double reached = (currentTime() - *m_partStart) / sampleStep();
    const int target = int(std::min(reached, double(std::max(0, m_lastDrawnIndex) + MAX_SAMPLES_PER_FRAME)));
    if (target <= m_lastDrawnIndex)
        return;
    m_slice->setLineStyle(m_slice->thickness, m_slice->color);
    m_slice->moveTo(samplePoint(std::max(0, m_lastDrawnIndex)));
    QPointF last;
    for (int i = std::max(0, m_lastDrawnIndex) + 1; i <= target; ++i) {
        last = samplePoint(i);
        m_slice->lineTo(last);
    }
    m_lastDrawnIndex = target;
    m_lastDrawnTime = sampleClockTime(target);
    m_lastDrawnY = last.y();
    m_pen->setY(last.y());
    m_pen->setVisible(true);
}

// Joins the curve drawn before the last play to the new part's first sample.
void WaveFormUI::drawConnection() {
    // An empty part leaves the mark at -1, so the join waits for a part that has samples.
    if (m_lastDrawnIndex != -1 || !drawsSamples())
        return;
    m_slice->setLineStyle(unsigned(INACTIVE_LINE_THICKNESS), INACTIVE_COLOR);
    m_slice->moveTo({xOf(m_lastDrawnTime), m_lastDrawnY});
    m_slice->lineTo(samplePoint(0));
    m_lastDrawnIndex = 0;
}

double WaveFormUI::sectionStartTime() const {
    return m_section && m_waveForm ? m_waveForm->mediaTimeOf(m_section->startCuePoint) : 0;
}

QPointF WaveFormUI::historyPoint(const WaveFormPointVO& point) const {
    // Media time becomes clock time through the part's start, known in both. With the part
    // starting at media time 300 and clock time 12, a sample at 295 lies at 7.
    const double clockTime =
        m_partStart.value_or(currentTime()) + point.globalTime() - m_currentPart->startTime;
    return {xOf(clockTime), yOf(point.relativeValue(), *point.part, point.partTime())};
}

// The recent past of the waveform up to the current part's first sample: dark where
// it was heard, light where it was skipped. Reads the samples without marking them.
void WaveFormUI::drawHistory() {
    const WaveFormPartVO* source = m_currentPart->isRandom ? m_currentPart->original : m_currentPart.get();
    if (!source || source->points.empty()) {
        m_lastDrawnIndex = 0;
        return;
    }
    const WaveFormPointVO* reference = &source->points.front();
    const double oldest = reference->globalTime() - visibleDuration();
    const double sectionStart = sectionStartTime();
    std::vector<const WaveFormPointVO*> chain{reference};
    for (const WaveFormPointVO* point = reference; chain.size() < size_t(WaveFormUISlice::MAX_POINTS);) {
        const WaveFormPointVO* before = sampleBefore(*point);
        if (!before)
            break;
        chain.push_back(before);
        if (before->globalTime() < oldest || before->globalTime() < sectionStart)
            break;
        point = before;
    }
    std::reverse(chain.begin(), chain.end());
    bool played = chain.front()->played;
    m_slice->setLineStyle(unsigned(LINE_THICKNESS), played ? ACTIVE_COLOR : INACTIVE_COLOR);
    m_slice->moveTo(historyPoint(*chain.front()));
    for (size_t i = 1; i < chain.size(); ++i) {
        const QPointF at = historyPoint(*chain[i]);
        m_slice->lineTo(at);
        if (chain[i]->played != played) {
            played = chain[i]->played;
            m_slice->setLineStyle(unsigned(LINE_THICKNESS), played ? ACTIVE_COLOR : INACTIVE_COLOR);
            m_slice->moveTo(at);
        }
    }
    m_lastDrawnIndex = 0;
}

// --- synthes ---

void WaveFormUI::handOutSynthes() {
    if (!m_currentPart || !m_partStart)
        return;
    for (const auto& synthe : m_currentPart->getNewSynthes(currentTime() - *m_partStart))
        showSynthe(synthe, QPointF(penX(), yOf(synthe->position, *m_currentPart, synthe->time)));
}

// `at` is the curve's point for the synthe, in the lane's coordinates; `scrolled` how far
// the curve has moved left since that point was at the pen. The label is placed where
// it was put up at the pen, beside the labels up then, and moved on with the curve, so
// that one drawn again after a clear stands where the viewer saw it.
SyntheRenderer* WaveFormUI::showSynthe(const std::shared_ptr<SyntheVO>& synthe, QPointF at, double scrolled) {
    auto* label = new SyntheRenderer(synthe);
    // A label above the curve sits on its point; one below hangs from it.
    if (synthe->position > 0)
        at.ry() -= label->titleHeight();
    const QRectF texts = label->childrenBoundingRect();
    // Every label has scrolled with the curve: against the stage as far to the left, the
    // label is placed as it was at the pen.
    const QRectF placed =
        SyntheLayout::place(texts.translated(at), labelBoxes(), stageBox().translated(-scrolled, 0));
    label->setPos(m_slice->canvas()->mapFromItem(this, placed.topLeft() - texts.topLeft()));
    label->setAlpha(0);
    label->setHandCursor(true);
    label->addHitArea();
    label->eventSgnl.add([this, synthe](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            onSyntheClick(synthe);
    });
    m_slice->canvas()->addChild(label);
    fadeOpacity(label, 1, SYNTHE_FADE_IN);
    return label;
}

// The labels are looked up on the canvases each time, so no separate list has to follow the
// deletion of slices. Those of the oldest slice come first.
std::vector<SyntheRenderer*> WaveFormUI::labels() const {
    std::vector<SyntheRenderer*> found;
    for (const WaveFormUISlice* slice : m_slices)
        for (QGraphicsItem* child : slice->canvas()->childItems())
            if (auto* label = dynamic_cast<SyntheRenderer*>(child))
                found.push_back(label);
    return found;
}

std::vector<QRectF> WaveFormUI::labelBoxes() const {
    std::vector<QRectF> boxes;
    for (const SyntheRenderer* label : labels())
        boxes.push_back(label->mapRectToItem(this, label->childrenBoundingRect()));
    return boxes;
}

QRectF WaveFormUI::stageBox() const {
    const Stage* onStage = stage();
    if (!onStage)
        return QRectF(0, -y(), m_width, 2 * m_height);
    return mapRectFromScene(QRectF(0, 0, onStage->stageWidth(), onStage->stageHeight()));
}

// Has the same effect as a click on the label, including the connection test.
void WaveFormUI::activate(const SyntheRenderer& label) {
    onSyntheClick(label.synthe());
}

void WaveFormUI::onSyntheClick(const std::shared_ptr<SyntheVO>& synthe) {
    // Without a connection, or before a signal has been set, the click has no effect.
    if (!Connectivity::connected() || !m_cmdActionSgnl)
        return;
    m_cmdActionSgnl->dispatch(std::make_shared<ActionSgnlVO>(
        ActionSgnlVO::SYNTHE_CLICKED, ActionSgnlVO::PayloadMap{{"synthe", synthe}, {"section", m_section}}));
}

// The synthes of the parts shown in the history, put up where they were.
void WaveFormUI::drawPastSynthes() {
    const double sectionStart = sectionStartTime();
    const double from = m_currentPart->startTime - visibleDuration();
    const double upTo = m_currentPart->startTime + (m_partStart ? currentTime() - *m_partStart : 0);
    struct PastSynthe {
        double mediaTime;
        const WaveFormPartVO* part;
        std::shared_ptr<SyntheVO> synthe;
    };
    std::vector<PastSynthe> past;
    for (const WaveFormPartVO* part = m_currentPart.get(); part && part->startTime >= sectionStart;
         part = part->isRandom ? (part->original ? part->original->previous : nullptr) : part->previous) {
        for (const auto& synthe : part->synthes) {
            const double mediaTime = part->startTime + synthe->time;
            if (synthe->hasText() && mediaTime >= from && mediaTime <= upTo)
                past.push_back({mediaTime, part, synthe});
        }
    }
    // In the order they came up, so that each moves clear of the ones before it.
    std::stable_sort(past.begin(), past.end(),
                     [](const PastSynthe& a, const PastSynthe& b) { return a.mediaTime < b.mediaTime; });
    for (const PastSynthe& entry : past) {
        const SyntheVO& synthe = *entry.synthe;
        const double x = xOf(m_partStart.value_or(0) + entry.mediaTime - m_currentPart->startTime);
        showSynthe(entry.synthe, QPointF(x, yOf(synthe.position, *entry.part, synthe.time)), penX() - x);
        entry.synthe->displayed = true;
    }
}
