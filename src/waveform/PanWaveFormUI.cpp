#include "waveform/PanWaveFormUI.h"

#include "common/Connectivity.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "waveform/PanCurveStretch.h"
#include "waveform/PanUI.h"
#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormUISlice.h"
#include "waveform_data/WaveFormVO.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
long stretchOf(double mediaTime) {
    return long(std::floor(mediaTime / PanCurveStretch::SECONDS));
}

bool isAmong(const std::vector<std::shared_ptr<SyntheVO>>& synthes, const std::shared_ptr<SyntheVO>& synthe) {
    return std::find(synthes.begin(), synthes.end(), synthe) != synthes.end();
}
} // namespace

// The heard and unheard paths of one stretch of the curve.
struct PanWaveFormUI::StretchPaths {
    QPainterPath played;
    QPainterPath nonPlayed;
    QPainterPath& of(bool heard) { return heard ? played : nonPlayed; }
};

PanWaveFormUI::PanWaveFormUI(double width, double height, double time, CmdActionSgnl& cmdActionSgnl,
                             int waveIndex)
    : waveIndex(waveIndex), m_width(width), m_height(height), m_time(time), m_cmdActionSgnl(cmdActionSgnl),
      m_labelLayer(new Sprite) {
    addChild(m_labelLayer);
    // Over the stretches of curve, made later.
    m_labelLayer->setZValue(1);
}

PanWaveFormUI::~PanWaveFormUI() = default;

double PanWaveFormUI::visibleDuration() const {
    return Options::waveformVisibleDuration;
}

void PanWaveFormUI::setWaveForm(std::shared_ptr<WaveFormVO> waveForm,
                                std::shared_ptr<DocumentSectionVO> section) {
    m_waveForm = std::move(waveForm);
    m_section = std::move(section);
    m_windowStart = 0;
    m_sectionEndTime = 0;
    if (m_section && m_waveForm && m_waveForm->cuePointsMap) {
        m_windowStart = m_waveForm->mediaTimeOf(m_section->startCuePoint);
        m_sectionEndTime = m_windowStart + m_section->durationForPan;
    }
}

void PanWaveFormUI::onResize(double width, double height) {
    m_width = width;
    m_height = height;
    draw();
}

double PanWaveFormUI::xOf(double mediaTime) const {
    const double rightEnd = m_right ? m_right->globalTime() : m_time;
    return (m_width - DELTA_RIGHT) * (1 - (rightEnd - mediaTime) / visibleDuration());
}

// --- panning ---

bool PanWaveFormUI::canPan(double deltaX) const {
    if (!m_left || !m_right)
        return false;
    if (deltaX < 0)
        return inWindow(following(m_right));
    const WaveFormPointVO* before = WaveFormUI::sampleBefore(*m_left);
    return before && before->globalTime() >= m_windowStart;
}

void PanWaveFormUI::pan(double deltaX) {
    m_time -= deltaX / (m_width - DELTA_RIGHT) * visibleDuration();
    draw();
}

// --- the ends of the curve ---

// The next sample in the waveform, across a part's end; none past the data.
WaveFormPointVO* PanWaveFormUI::following(WaveFormPointVO* sample) const {
    if (sample->next)
        return sample->next;
    return sample->part->next ? sample->part->next->firstPoint : nullptr;
}

// As following(), but past the data of the waveform's last part the curve goes on at
// random: the part takes one more sample.
WaveFormPointVO* PanWaveFormUI::followingOrRandom(WaveFormPointVO* sample) const {
    if (!sample->next && !sample->part->next)
        return sample->getNext();
    return following(sample);
}

bool PanWaveFormUI::inWindow(const WaveFormPointVO* sample) const {
    return sample && sample->globalTime() <= m_sectionEndTime;
}

// The first sample of the section: that of the first part opening in the window. A
// part without samples keeps the left end where it was.
void PanWaveFormUI::findLeftSample() {
    WaveFormPartVO* part = m_waveForm->parts.empty() ? nullptr : m_waveForm->parts.front().get();
    while (part && part->startTime < m_windowStart)
        part = part->next;
    if (part && part->firstPoint)
        m_left = part->firstPoint;
}

// Walks from the left end to `time`, the left end trailing by at most the visible
// duration.
void PanWaveFormUI::findRightSample() {
    m_right = m_left;
    for (int walked = 0; m_right->globalTime() < m_time && walked < MAX_SAMPLES_WALKED; ++walked) {
        WaveFormPointVO* next = followingOrRandom(m_right);
        if (!inWindow(next))
            break;
        m_right = next;
        if (m_right->globalTime() - m_left->globalTime() > visibleDuration())
            m_left = following(m_left);
    }
    while (m_left->globalTime() < m_right->globalTime() && m_left->globalTime() < m_windowStart)
        m_left = following(m_left);
}

// --- drawing ---

void PanWaveFormUI::draw() {
    if (!m_waveForm)
        return;
    findLeftSample();
    if (!m_left)
        return;
    findRightSample();
    drawCurve();
    checkForSynthes();
}

// Heard and unheard runs go to their own paths; where the flag changes, the segment into
// the changing sample keeps the colour it had. Each stretch of the curve draws in its own
// coordinates, the segment into its first sample included. Of samples closer than
// SAMPLE_SPACING to the last one drawn, none is drawn, so that a curve of any density
// holds a few points per pixel.
void PanWaveFormUI::drawCurve() {
    std::map<long, StretchPaths> paths;
    const double pixelsPerSecond = (m_width - DELTA_RIGHT) / visibleDuration();
    const QRectF reach = WaveFormUISlice::reachOf(m_width, m_height);
    auto pointOf = [this, pixelsPerSecond, &reach](const WaveFormPointVO& sample, long stretch) {
        const double start = stretch * PanCurveStretch::SECONDS;
        const QPointF point(
            pixelsPerSecond * (sample.globalTime() - start),
            WaveFormUI::yInLane(m_height, sample.relativeValue(), *sample.part, sample.partTime()));
        return WaveFormUISlice::within(reach.translated(-xOf(start), 0), point);
    };
    bool heard = m_right->played;
    long stretch = stretchOf(m_left->globalTime());
    QPointF last = pointOf(*m_left, stretch);
    paths[stretch].of(heard).moveTo(last);
    const WaveFormPointVO* drawn = m_left;
    for (WaveFormPointVO* sample = following(m_left); sample && sample != m_right;
         sample = following(sample)) {
        if (const long at = stretchOf(sample->globalTime()); at != stretch) {
            stretch = at;
            last = pointOf(*drawn, stretch);
            paths[stretch].of(heard).moveTo(last);
        }
        const QPointF at = pointOf(*sample, stretch);
        if (at.x() - last.x() < SAMPLE_SPACING)
            continue;
        last = at;
        drawn = sample;
        paths[stretch].of(heard).lineTo(at);
        if (sample->played != heard) {
            heard = sample->played;
            paths[stretch].of(heard).moveTo(at);
        }
    }
    showStretches(paths);
}

void PanWaveFormUI::showStretches(const std::map<long, StretchPaths>& paths) {
    std::erase_if(m_stretches, [&paths](const auto& entry) { return !paths.contains(entry.first); });
    for (const auto& [index, stretchPaths] : paths) {
        auto& stretch = m_stretches[index];
        if (!stretch)
            stretch = std::make_unique<PanCurveStretch>(this, PLAYED_COLOR, NON_PLAYED_COLOR, ALPHA,
                                                        LINE_THICKNESS);
        stretch->setPaths(stretchPaths.played, stretchPaths.nonPlayed);
        stretch->placeAt(xOf(index * PanCurveStretch::SECONDS));
    }
}

// --- labels ---

void PanWaveFormUI::checkForSynthes() {
    const auto wanted = wantedSynthes();
    removeLabelsNotIn(wanted);
    addLabelsFor(wanted);
    for (SyntheRenderer* label : m_labels)
        label->setPos(xOf(label->synthe()->globalTime_), label->synthe()->y_);
}

// The synthes of the parts opening in the window that lie on the curve or up to
// SYNTHE_LEAD seconds before its left end, with their media times and heights noted.
std::vector<std::shared_ptr<SyntheVO>> PanWaveFormUI::wantedSynthes() {
    std::vector<std::shared_ptr<SyntheVO>> wanted;
    const double from = m_left->globalTime() - SYNTHE_LEAD;
    const double before = m_right->globalTime();
    for (const auto& part : m_waveForm->parts) {
        if (part->startTime < m_windowStart || part->startTime >= m_sectionEndTime)
            continue;
        for (const auto& synthe : part->synthes) {
            synthe->globalTime_ = part->startTime + synthe->time;
            synthe->y_ = WaveFormUI::yInLane(m_height, synthe->position, *part, synthe->time);
            if (synthe->hasText() && synthe->globalTime_ >= from && synthe->globalTime_ < before)
                wanted.push_back(synthe);
        }
    }
    return wanted;
}

void PanWaveFormUI::removeLabelsNotIn(const std::vector<std::shared_ptr<SyntheVO>>& wanted) {
    std::erase_if(m_labels, [&wanted](SyntheRenderer* label) {
        if (isAmong(wanted, label->synthe()))
            return false;
        delete label;
        return true;
    });
}

void PanWaveFormUI::addLabelsFor(const std::vector<std::shared_ptr<SyntheVO>>& wanted) {
    for (const auto& synthe : wanted) {
        const bool shown =
            std::any_of(m_labels.begin(), m_labels.end(),
                        [&synthe](const SyntheRenderer* label) { return label->synthe() == synthe; });
        if (shown)
            continue;
        auto* label = new SyntheRenderer(synthe, false, true);
        label->setHandCursor(true);
        label->addHitArea();
        // Each label carries its own shadow, kept as it moves: the layer's drawing changes
        // at every step, and a shadow of the whole layer would be blurred again each time.
        PanUI::SYNTHES_FILTER.applyTo(label);
        m_labelLayer->addChild(label);
        m_labels.push_back(label);
    }
}

std::function<void()> PanWaveFormUI::clickOf(const SyntheRenderer& label) const {
    return [signal = &m_cmdActionSgnl, synthe = label.synthe(), section = m_section] {
        if (!Connectivity::connected())
            return;
        signal->dispatch(std::make_shared<ActionSgnlVO>(
            ActionSgnlVO::SYNTHE_CLICKED,
            ActionSgnlVO::PayloadMap{{"synthe", synthe}, {"section", section}}));
    };
}
