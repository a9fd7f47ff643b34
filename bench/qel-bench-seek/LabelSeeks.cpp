#include "LabelSeeks.h"

#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUI.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/SyntheVO.h"
#include "waveform_data/WaveFormPartVO.h"

#include <cmath>

namespace {
const QSize WINDOW(1024, 768);
// How long a section plays before its first click, so that labels are up, and between
// two clicks; how close to the label's part the film must be.
constexpr double BEFORE_FIRST_CLICK_MS = 5000;
constexpr double BETWEEN_CLICKS_MS = 2000;
constexpr double AT_THE_PART_SECONDS = 0.5;
constexpr double AWAY_FROM_THE_PART_SECONDS = 1;
} // namespace

LabelSeeks::Result LabelSeeks::run(int seeksEachSection) {
    Result result;
    result.failure = walk(seeksEachSection, result);
    return result;
}

// What went wrong on the way through the programme; empty when every section was seen.
QString LabelSeeks::walk(int seeksEachSection, Result& result) {
    if (QString failure = m_player.start("4-1", {}, WINDOW); !failure.isEmpty())
        return failure;
    for (;;) {
        if (m_player.offersTwoCurves())
            if (QString failure = seekIn(seeksEachSection, result); !failure.isEmpty())
                return failure;
        if (!m_player.screen()->currentSection()->next)
            return {};
        if (QString failure = m_player.goOnToTheNextSection(); !failure.isEmpty())
            return failure;
    }
}

QString LabelSeeks::seekIn(int seeks, Result& result) {
    if (QString failure = m_player.awaitTwoLanes(); !failure.isEmpty())
        return failure;
    const QString section = m_player.screen()->currentSection()->id;
    EventLoop::runFor(BEFORE_FIRST_CLICK_MS);
    for (int i = 0; i < seeks && m_player.screen()->currentSection()->id == section; ++i) {
        SyntheRenderer* label = labelFarFromThePicture();
        if (!label)
            break;
        const double partTime = partTimeOf(*label).value_or(0);
        const auto atThePart = [this, partTime] {
            const StreamVideoPlayer* current = m_player.video()->currentPlayer();
            return std::abs(current->time() - partTime) < AT_THE_PART_SECONDS;
        };
        m_player.paints().await([this, &result, atThePart](const QRegion& painted) {
            const MediaPlayer* shown = m_player.video()->displayArea()->attached();
            if (!shown || shown->picture().isNull())
                ++result.blackPaints;
            return atThePart() && m_player.paintShowsCurrentPicture(painted, true);
        });
        const double clickedAt = EventLoop::nowMs();
        m_player.click(label->sceneBoundingRect().center());
        if (!EventLoop::waitFor([this] { return m_player.paints().paintedAt().has_value(); },
                                WindowedPlayer::START_ALLOWANCE_MS))
            return "a click on a label of section " + section + " showed no picture at its part";
        result.toPicture.push_back(*m_player.paints().paintedAt() - clickedAt);
        EventLoop::runFor(BETWEEN_CLICKS_MS);
    }
    return {};
}

// A label of the curve heard, whole on the stage, whose part starts more than a second
// from where the film is.
SyntheRenderer* LabelSeeks::labelFarFromThePicture() const {
    const QRectF stage(0, 0, WINDOW.width(), WINDOW.height());
    const double now = m_player.video()->currentPlayer()->time();
    for (SyntheRenderer* label : m_player.lanes()->getActiveRenderer()->labels()) {
        const auto partTime = partTimeOf(*label);
        if (partTime && label->isVisible() && stage.contains(label->sceneBoundingRect()) &&
            std::abs(*partTime - now) > AWAY_FROM_THE_PART_SECONDS && onTop(*label))
            return label;
    }
    return nullptr;
}

// Whether a click at the label's centre reaches it, not a label drawn over it.
bool LabelSeeks::onTop(const SyntheRenderer& label) const {
    for (QGraphicsItem* item : m_player.stage().scene()->items(label.sceneBoundingRect().center()))
        for (QGraphicsItem* up = item; up; up = up->parentItem())
            if (auto* found = dynamic_cast<SyntheRenderer*>(up))
                return found == &label;
    return false;
}

// The time of the cue point that starts the label's part in the film heard; none for a
// label of an earlier section, still on the curve, which goes nowhere.
std::optional<double> LabelSeeks::partTimeOf(const SyntheRenderer& label) const {
    WaveFormPartVO* part = label.synthe() ? label.synthe()->part : nullptr;
    if (!part || m_player.screen()->currentSection()->getWaveFormWithPart(part) < 0)
        return std::nullopt;
    const auto cuePoint =
        part ? m_player.video()->currentPlayer()->getCuePointWithName(part->start) : nullptr;
    return cuePoint ? std::make_optional(cuePoint->time) : std::nullopt;
}
