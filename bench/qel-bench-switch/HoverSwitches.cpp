#include "HoverSwitches.h"

#include "../shared/SectionPosition.h"
#include "../shared/ShippedOptions.h"
#include "EventLoop.h"
#include "PaintWatch.h"
#include "app/AppModel.h"
#include "app/QEL.h"
#include "app/SplashView.h"
#include "doc/DocView.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/StageWindow.h"
#include "engine/media/VideoSurface.h"
#include "media/StreamVideoUI.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {
const QString SECTION = QStringLiteral("4-1");
const QString EDITION = QStringLiteral("en");
const QSize WINDOW(1024, 768);
constexpr double START_ALLOWANCE_MS = 10000;
// The documentary comes in from the poster with a fade of 2 s.
constexpr double FADE_FROM_POSTER_MS = 2500;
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

HoverSwitches::HoverSwitches(QString binFolder, QString documentsFolder)
    : m_binFolder(std::move(binFolder)), m_documentsFolder(std::move(documentsFolder)) {}

HoverSwitches::~HoverSwitches() = default;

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
    for (auto section = m_screen->currentSection(); section && section->next;) {
        const DocumentSectionVO* next = section->next;
        m_stage->notifyKeyDown(Qt::Key_Right);
        m_stage->notifyKeyUp(Qt::Key_Right);
        section = m_screen->currentSection();
        if (section.get() != next)
            return "the right arrow did not go on to section " + next->id;
        if (!offersTwoCurves())
            continue;
        if (!EventLoop::waitFor([this] { return findScreen(); }, START_ALLOWANCE_MS))
            return "section " + section->id + " showed no two lanes over a picture";
        // The viewer listens, the pointer resting on the curve heard, which lowers the veil.
        EventLoop::runFor(BEFORE_FIRST_HOVER_MS / 2);
        moveTo(penOf(*m_lanes->getActiveRenderer()));
        EventLoop::runFor(BEFORE_FIRST_HOVER_MS / 2);
        const std::optional<Hover> hover = hoverOverTheOtherCurve();
        if (!hover)
            return "the first hover of section " + section->id + " switched no stream";
        result.firstSwitches.push_back(hover->milliseconds);
    }
    return {};
}

bool HoverSwitches::offersTwoCurves() const {
    const auto& section = m_screen->currentSection();
    return section->videoElements.size() == 2 && section->hasWaveForms && !section->hasCurtainElements;
}

QString HoverSwitches::start() {
    const auto position = SectionPosition::find(m_binFolder + "/data/" + EDITION + "/content.xml", SECTION);
    if (!position ||
        !ShippedOptions::writeWith(m_binFolder + "/data/qel-options.xml",
                                   {{"firstChapter", QString::number(position->chapter)},
                                    {"firstSection", QString::number(position->section)},
                                    {"pauseWhenSwitching", "true"},
                                    {"pauseWhenSwitchingDuration", QString::number(SWITCH_BACK_SECONDS)}},
                                   m_documentsFolder))
        return "cannot write options that start at section " + SECTION + " into " + m_documentsFolder;
    AppModel::runLanguage = EDITION;
    AppModel::commandLineStart = SplashView::START_NORMAL;
    m_stage = std::make_unique<Stage>();
    auto* root = new QEL(*m_stage);
    m_stage->root()->addChild(root);
    m_stage->showWindow(WINDOW.width(), WINDOW.height());
    root->start();
    if (!EventLoop::waitFor([this] { return findScreen(); }, START_ALLOWANCE_MS))
        return "the player showed no two lanes over a picture of section " + SECTION;
    m_paints = std::make_unique<PaintWatch>(m_stage->window()->viewport());
    EventLoop::runFor(FADE_FROM_POSTER_MS);
    return {};
}

// The section's screen, once it shows a picture and two lanes.
bool HoverSwitches::findScreen() {
    for (QGraphicsItem* item : m_stage->scene()->items()) {
        if (auto* screen = dynamic_cast<DocView*>(item))
            m_screen = screen;
        if (auto* video = dynamic_cast<StreamVideoUI*>(item))
            m_video = video;
        if (auto* lanes = dynamic_cast<WaveFormsContainerUI*>(item))
            m_lanes = lanes;
    }
    const MediaPlayer* shown = m_video ? m_video->displayArea()->attached() : nullptr;
    return shown && shown->pictureCurrent() && m_lanes && m_lanes->getActiveRenderer() &&
           m_lanes->getInactiveRenderer() && m_lanes->isVisible();
}

// Waits in the playing lane's half (a switch needs the pointer there first), between its
// curve and the middle of the stage, away from the curve and from the footer; jumps onto
// the other curve (too far in one move to count as hovering), then moves slowly along
// it. The measure runs from the move that switched to the end of the first paint that
// shows the other stream's picture; the film is not drawn while the opaque halo covers
// it.
std::optional<HoverSwitches::Hover> HoverSwitches::hoverOverTheOtherCurve() {
    const QPointF playing = penOf(*m_lanes->getActiveRenderer());
    const QPointF otherPen = penOf(*m_lanes->getInactiveRenderer());
    moveTo({WINDOW.width() / 2.0, (playing.y() + WINDOW.height() / 2.0) / 2});
    EventLoop::runFor(MOVE_INTERVAL_MS);
    moveTo({otherPen.x() - HOVER_START_LEFT_OF_PEN, otherPen.y()});
    EventLoop::runFor(MOVE_INTERVAL_MS);

    const StreamVideoPlayer* before = m_video->currentPlayer();
    const StreamVideoPlayer* other =
        before == m_video->lowerPlayer() ? m_video->upperPlayer() : m_video->lowerPlayer();
    const MediaPlayer* otherMedia = other->mediaElement();
    const bool otherReady = otherMedia && otherMedia->canSeek() && otherMedia->pictureCurrent();
    m_paints->await([this, before](const QRegion& painted) { return showsAnotherStream(before, painted); });
    for (int step = 1; step <= HOVER_MOVES; ++step) {
        const bool filmShowing = m_video->isVisible();
        const double movedAt = EventLoop::nowMs();
        moveTo({otherPen.x() - HOVER_START_LEFT_OF_PEN + step * HOVER_STEP, otherPen.y()});
        if (EventLoop::waitFor([&] { return m_video->currentPlayer() != before; }, MOVE_INTERVAL_MS)) {
            if (!EventLoop::waitFor([this] { return m_paints->paintedAt().has_value(); }, START_ALLOWANCE_MS))
                return std::nullopt;
            return Hover{*m_paints->paintedAt() - movedAt, !otherReady   ? &Result::streamNotReady
                                                           : filmShowing ? &Result::filmShowing
                                                                         : &Result::filmUnderHalo};
        }
    }
    return std::nullopt;
}

// Posted, not sent: the move waits in the window's event queue as one from the window
// system would.
void HoverSwitches::moveTo(QPointF at) {
    QWindow* window = m_stage->window()->windowHandle();
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseMove, at, at, window->mapToGlobal(at),
                                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

bool HoverSwitches::showsAnotherStream(const StreamVideoPlayer* before, const QRegion& painted) const {
    const StreamVideoPlayer* now = m_video->currentPlayer();
    const VideoSurface* surface = m_video->displayArea();
    const MediaPlayer* shown = surface->attached();
    const QRect area = m_stage->window()->mapFromScene(surface->sceneBoundingRect()).boundingRect();
    return now != before && shown && shown == now->mediaElement() && shown->pictureCurrent() &&
           surface->isVisible() && painted.intersects(area);
}
