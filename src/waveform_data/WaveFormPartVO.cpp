/*
 * Keeps a part's samples in a deque whose elements are also linked to each other, and turns them
 * into curve heights scaled by the part's largest value. Samples come from a waveform file through
 * addPoints, or are made up at random once getPoint is asked for a position past the last one.
 * Synthes are handed out as their time comes, once each until resetSynthes. A random part shares
 * its source's synthes and holds unowned pointers to the source and to the source's predecessor.
 */
#include "waveform_data/WaveFormPartVO.h"

#include "common/Options.h"
#include "waveform_data/CueNames.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
double uniform() {
    return QRandomGenerator::global()->generateDouble();
}
} // namespace

WaveFormPartVO::WaveFormPartVO(const QString& start, const QString& end, SyntheList synthes,
                               SyntheList videoSynthes, AxisPointList axisPoints)
    : start(CueNames::lowered(start)), end(CueNames::lowered(end)), synthes(std::move(synthes)),
      videoSynthes(std::move(videoSynthes)), axisPoints(std::move(axisPoints)) {
    // The parameter of the same name has been moved from by now, so the member has to be named
    // explicitly.
    for (const auto& synthe : this->synthes)
        synthe->part = this;
}

WaveFormPartVO::~WaveFormPartVO() {
    // Synthes that another part has since claimed are left alone; the rest go back to the part
    // this one was made from.
    for (const auto& synthe : synthes)
        if (synthe->part == this)
            synthe->part = original;
}

std::shared_ptr<WaveFormPartVO> WaveFormPartVO::createRandomFrom(WaveFormPartVO* source) {
    if (!source) {
        auto bare = std::make_shared<WaveFormPartVO>(QString(), QString());
        bare->isRandom = true;
        return bare;
    }
    // Axis points are cloned, but synthes are shared: the constructor points them to the new part,
    // and their `displayed` flags count for both parts.
    AxisPointList copies;
    for (const auto& axisPoint : source->axisPoints)
        copies.push_back(axisPoint->clone());
    auto random = std::make_shared<WaveFormPartVO>(QString(), QString(), source->synthes,
                                                   source->videoSynthes, std::move(copies));
    random->isRandom = true;
    random->original = source;
    random->previous = source->previous;
    random->startTime = source->startTime;
    random->endTime = source->endTime;
    return random;
}

void WaveFormPartVO::addPointWithValue(int index, double value) {
    // Growing a deque at its end leaves existing elements in place, so the links and the cursor
    // stay valid.
    WaveFormPointVO& point = points.emplace_back(this, index, value);
    point.previous = lastPoint;
    if (lastPoint)
        lastPoint->next = &point;
    lastPoint = &point;
    if (!firstPoint)
        firstPoint = &point;
    if (!m_cursor)
        m_cursor = &point;
    maxValue = std::max(maxValue, value);
}

void WaveFormPartVO::addPoints(WaveFormCut::PartSamples samples) {
    // Samples already here cannot be joined by a move, so the new ones are copied and linked
    // behind them, keeping their own indexes.
    if (!points.empty()) {
        for (const WaveFormPointVO& point : samples.points)
            addPointWithValue(point.index, point.value);
        return;
    }
    if (samples.points.empty())
        return;
    // A deque moved whole keeps its elements where they are, so their links hold.
    points = std::move(samples.points);
    firstPoint = &points.front();
    lastPoint = &points.back();
    m_cursor = firstPoint;
    // A chain without any number brings -infinity, which leaves the present maximum standing.
    maxValue = std::max(maxValue, samples.maxValue);
}

void WaveFormPartVO::clearPoints() {
    points.clear();
    firstPoint = nullptr;
    lastPoint = nullptr;
    m_cursor = nullptr;
    maxValue = INITIAL_MAX_VALUE;
}

double WaveFormPartVO::getPoint(int index) {
    played = true;
    if (index < 0)
        return 0;
    // The position counts the samples held; a sample's own `index` is not consulted. With three
    // samples, asking for position 5 appends positions 3, 4 and 5 and leaves the cursor on the
    // last.
    if (index < int(points.size())) {
        m_cursor = &points[size_t(index)];
        m_cursor->played = true;
        return getRelativeValue(m_cursor->value, index);
    }
    // The walk goes on from the last sample so the chain stays in position order.
    m_cursor = points.empty() ? nullptr : &points.back();
    while (int(points.size()) <= index)
        m_cursor = &appendAfter(m_cursor);
    return getRelativeValue(m_cursor->value, index);
}

// After samples made by reading ahead, lastPoint is no longer the end of the chain;
// linking after it would cut those samples off and leave the chain's end without a next.
void WaveFormPartVO::appendNewPoint() {
    lastPoint = &appendAfter(points.empty() ? nullptr : &points.back());
    if (!firstPoint)
        firstPoint = lastPoint;
}

// A new random sample at the next position, linked after `reference`.
WaveFormPointVO& WaveFormPartVO::appendAfter(WaveFormPointVO* reference) {
    WaveFormPointVO& point = points.emplace_back(this, int(points.size()), randomValueAround(reference));
    point.previous = reference;
    if (reference)
        reference->next = &point;
    if (!m_cursor)
        m_cursor = &point;
    return point;
}

double WaveFormPartVO::randomValueAround(const WaveFormPointVO* reference) const {
    const double reach = FACTOR * maxValue;
    const double value = reference ? reference->value : uniform() * maxValue;
    // The new value stays within reach of its neighbour and between 0 and maxValue. With a
    // maxValue of 100, a reach of 20 and a neighbour of 90, the range is 70 to 100. Multiplying
    // two random numbers favours its lower end, averaging 77.5 here.
    const double upper = std::min(value + reach, maxValue);
    const double lower = std::max(value - reach, 0.0);
    return lower + (upper - lower) * uniform() * uniform();
}

// A full scale of 0 would divide by zero: such a part stays flat.
double WaveFormPartVO::getRelativeValue(double value, int index) const {
    if (maxValue == 0)
        return 0;
    return value / maxValue * (index % 2 == 0 ? EVEN_MULTIPLYER : ODD_MULTIPLYER);
}

const AxisPointVO* WaveFormPartVO::governingAxisPoint(double t) const {
    if (axisPoints.empty())
        return nullptr;
    // Picks the latest axis point already begun, whatever the list's order, or the front one when
    // none has begun. With times 0, 10 and 20, a `t` of 12 gives the one at 10.
    const AxisPointVO* chosen = axisPoints.front().get();
    for (const auto& axisPoint : axisPoints) {
        if (axisPoint->time <= t && (chosen->time > t || axisPoint->time > chosen->time))
            chosen = axisPoint.get();
    }
    return chosen;
}

double WaveFormPartVO::getCenter(double t) const {
    const AxisPointVO* axisPoint = governingAxisPoint(t);
    return axisPoint ? axisPoint->centerForTime(t) : AxisPointVO::DEFAULT_CENTER;
}

double WaveFormPartVO::getAmplitude(double t) const {
    const AxisPointVO* axisPoint = governingAxisPoint(t);
    return (axisPoint ? axisPoint->amplitudeForTime(t) : AxisPointVO::DEFAULT_AMPLITUDE) *
           Options::amplitudeFactor;
}

WaveFormPartVO::SyntheList WaveFormPartVO::getNewSynthes(double t) {
    SyntheList due;
    // The search resumes behind the last synthe handed out, so one listed before it is not looked
    // at again until a reset; this relies on the list being in time order.
    for (int i = m_lastSyntheIndex + 1; i < int(synthes.size()); ++i) {
        const auto& synthe = synthes[size_t(i)];
        if (!synthe->displayed && synthe->time <= t) {
            synthe->displayed = true;
            m_lastSyntheIndex = i;
            due.push_back(synthe);
        }
    }
    return due;
}

void WaveFormPartVO::resetSynthes() {
    // Flags and index must be reset together, as either alone would hold synthes back.
    for (const auto& synthe : synthes)
        synthe->displayed = false;
    m_lastSyntheIndex = -1;
}

std::shared_ptr<SyntheVO> WaveFormPartVO::getVideoSynthe(double t, bool force) const {
    std::shared_ptr<SyntheVO> earliestStarted;
    // Going backwards lets the later entry win when two overlap. A duration of 0 stands for
    // SYNTHE_DURATION.
    for (auto it = videoSynthes.rbegin(); it != videoSynthes.rend(); ++it) {
        const auto& synthe = *it;
        if (synthe->time > t)
            continue;
        const double stays = synthe->duration == 0 ? SYNTHE_DURATION : synthe->duration;
        if (synthe->time + stays >= t)
            return synthe;
        // Overwritten at each step, so it ends as the started entry nearest the list's front.
        earliestStarted = synthe;
    }
    if (!force)
        return nullptr;
    if (earliestStarted)
        return earliestStarted;
    // `t` counts from this part's start and is converted for the predecessor: with starts at 60
    // and 40, a `t` of 5 becomes 25.
    return previous ? previous->getVideoSynthe(t + startTime - previous->startTime, true) : nullptr;
}
