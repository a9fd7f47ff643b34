#include "HoverSwitches.h"

#include "engine/display/Shape.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"

namespace {
const QString SECTION = QStringLiteral("4-1");
const QSize WINDOW(1024, 768);
// Between two moves of a slow hover, and the moves a hover may take.
constexpr double MOVE_INTERVAL_MS = 50;
constexpr int HOVER_MOVES = 8;
constexpr double HOVER_STEP = 2;
// Where a hover starts, left of the other lane's pen, on its curve.
constexpr double HOVER_START_LEFT_OF_PEN = 16;
// Time a stream plays between two switches, well within the switch-back window; the
// window the benchmark's options give, and how often a hover waits for it to run out.
constexpr double PLAY_BETWEEN_SWITCHES_MS = 400;
constexpr int SWITCH_BACK_SECONDS = 2;
constexpr double WINDOW_RUN_OUT_MS = SWITCH_BACK_SECONDS * 1000 + 500;
constexpr int HOVERS_BETWEEN_RUN_OUTS = 12;
// How long a section plays before its first hover.
constexpr double BEFORE_FIRST_HOVER_MS = 3000;

HoverSwitches::Result failed(const QString& why) {
    HoverSwitches::Result result;
    result.failure = why;
    return result;
}

QPointF penOf(const WaveFormUI& lane) {
    return lane.pen()->sceneBoundingRect().center();
}
} // namespace

HoverSwitches::HoverSwitches(QString binFolder, QString documentsFolder, ShippedOptions::Values streaming)
    : m_player(std::move(binFolder), std::move(documentsFolder)), m_streaming(std::move(streaming)) {}

HoverSwitches::Result HoverSwitches::run(int switches) {
    if (QString failure = start(); !failure.isEmpty())
        return failed(failure);
    Result result;
    for (int i = 0; i < switches; ++i) {
        const bool runOut = i > 0 && i % HOVERS_BETWEEN_RUN_OUTS == 0;
        EventLoop::runFor(runOut ? WINDOW_RUN_OUT_MS : PLAY_BETWEEN_SWITCHES_MS);
        const std::optional<Hover> hover = hoverOverTheOtherCurve();
        if (!hover)
            return failed(QString("hover %1 switched no stream").arg(i + 1));
        (result.*hover->kind).push_back(hover->milliseconds);
        if (i == 0)
            result.firstSwitches.push_back(hover->milliseconds);
    }
    if (QString failure = measureFirstSwitches(result); !failure.isEmpty())
        return failed(failure);
    return result;
}

QString HoverSwitches::measureFirstSwitches(Result& result) {
    while (m_player.screen()->currentSection()->next) {
        if (QString failure = m_player.goOnToTheNextSection(); !failure.isEmpty())
            return failure;
        if (!m_player.offersTwoCurves())
            continue;
        if (QString failure = m_player.awaitTwoLanes(); !failure.isEmpty())
            return failure;
        // The viewer listens, the pointer resting on the curve heard, which lowers the veil.
        EventLoop::runFor(BEFORE_FIRST_HOVER_MS / 2);
        m_player.moveTo(penOf(*m_player.lanes()->getActiveRenderer()));
        EventLoop::runFor(BEFORE_FIRST_HOVER_MS / 2);
        const std::optional<Hover> hover = hoverOverTheOtherCurve();
        if (!hover)
            return "the first hover of section " + m_player.screen()->currentSection()->id +
                   " switched no stream";
        result.firstSwitches.push_back(hover->milliseconds);
    }
    return {};
}

QString HoverSwitches::start() {
    ShippedOptions::Values options = {{"pauseWhenSwitching", "true"},
                                      {"pauseWhenSwitchingDuration", QString::number(SWITCH_BACK_SECONDS)}};
    options.insert(options.end(), m_streaming.begin(), m_streaming.end());
    return m_player.start(SECTION, options, WINDOW);
}

// Waits in the playing lane's half (a switch needs the pointer there first), between its
// curve and the middle of the stage, away from the curve and from the footer; jumps onto
// the other curve (too far in one move to count as hovering), then moves slowly along
// it. The measure runs from the move that switched to the end of the first paint that
// shows the other stream's picture; the film is not drawn while the opaque halo covers
// it.
std::optional<HoverSwitches::Hover> HoverSwitches::hoverOverTheOtherCurve() {
    const QPointF playing = penOf(*m_player.lanes()->getActiveRenderer());
    const QPointF otherPen = penOf(*m_player.lanes()->getInactiveRenderer());
    m_player.moveTo({WINDOW.width() / 2.0, (playing.y() + WINDOW.height() / 2.0) / 2});
    EventLoop::runFor(MOVE_INTERVAL_MS);
    m_player.moveTo({otherPen.x() - HOVER_START_LEFT_OF_PEN, otherPen.y()});
    EventLoop::runFor(MOVE_INTERVAL_MS);

    const StreamVideoPlayer* before = m_player.video()->currentPlayer();
    const StreamVideoPlayer* other = before == m_player.video()->lowerPlayer()
                                         ? m_player.video()->upperPlayer()
                                         : m_player.video()->lowerPlayer();
    const MediaPlayer* otherMedia = other->mediaElement();
    const bool otherReady = otherMedia && otherMedia->canSeek() && otherMedia->pictureCurrent();
    m_player.paints().await(
        [this, before](const QRegion& painted) { return showsAnotherStream(before, painted); });
    for (int step = 1; step <= HOVER_MOVES; ++step) {
        const bool filmShowing = m_player.video()->isVisible();
        const double movedAt = EventLoop::nowMs();
        m_player.moveTo({otherPen.x() - HOVER_START_LEFT_OF_PEN + step * HOVER_STEP, otherPen.y()});
        if (EventLoop::waitFor([&] { return m_player.video()->currentPlayer() != before; },
                               MOVE_INTERVAL_MS)) {
            if (!EventLoop::waitFor([this] { return m_player.paints().paintedAt().has_value(); },
                                    WindowedPlayer::START_ALLOWANCE_MS))
                return std::nullopt;
            return Hover{*m_player.paints().paintedAt() - movedAt, !otherReady   ? &Result::streamNotReady
                                                                   : filmShowing ? &Result::filmShowing
                                                                                 : &Result::filmUnderHalo};
        }
    }
    return std::nullopt;
}

bool HoverSwitches::showsAnotherStream(const StreamVideoPlayer* before, const QRegion& painted) const {
    return m_player.video()->currentPlayer() != before && m_player.paintShowsCurrentPicture(painted);
}
