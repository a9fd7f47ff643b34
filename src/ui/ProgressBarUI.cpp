/*
 * Converts between programme time and horizontal position, places the cursor by it and turns drags
 * into pans of the screen. A press within the cursor sets m_dragging; enterFrame() then asks the
 * screen to pan to the pointer's time, and the cursor follows when a time comes back through
 * setPanPosition(). placeCursor() limits the step during a drag and remembers the placed time in
 * m_previousTime. Without a finite, positive total duration the cursor does not move sideways and
 * a drag asks for no pan.
 */
#include "ui/ProgressBarUI.h"

#include "common/AnimatedAssetNames.h"
#include "common/AssetFileNames.h"
#include "common/DeviceUtils.h"
#include "engine/Log.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "ui/FooterAsset.h"
#include "ui/IChromeScreen.h"
#include "ui/MiniTimelineButtons.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr QRgb CURSOR_COLOUR = 0x333333;
constexpr double CURSOR_LINE = 1;
// The cursor's frame is a 16:9 picture's.
constexpr double CURSOR_ASPECT = 16.0 / 9.0;
// How far the cursor moves at most per placement while dragged, and how far the
// pointer must be from its centre for a drag step, as parts of its width.
constexpr double DRAG_STEP = 0.1;
constexpr double FULL_SCREEN_LIFT = 4;

QString miniTimelineSource() {
    return DeviceUtils::isMobile() ? AssetFileNames::MOBILE_MINI_TIMELINE : AnimatedAssetNames::MINI_TIMELINE;
}
} // namespace

ProgressBarUI::ProgressBarUI(double boxWidth, double boxHeight, IChromeScreen& screen)
    : m_screen(screen), m_boxWidth(boxWidth), m_boxHeight(boxHeight),
      m_miniTimeline(new FooterAsset(miniTimelineSource(), boxWidth, boxHeight, false)), m_cursor(new Shape) {
    m_cursor->setMouseEnabled(false);
    m_cursor->setOpacity(RESTING_CURSOR_OPACITY);
    addChild(m_cursor);
    // The chapter buttons take the pointer; the rest of the picture lets it reach the bar.
    m_miniTimeline->setMouseEnabled(false);
    m_miniTimeline->setMouseChildren(true);
    m_miniTimeline->callback = [this] {
        onMiniTimelineArrived();
    };
    addChild(m_miniTimeline);
    setFiltersChildEvents(true);
    setHandCursor(true);
    rollOverSgnl.add([this] { m_screen.showProgressBarTutorial(); });
    layOut();
}

// Defined here because the header only declares MiniTimelineButtons, and the unique_ptr needs the
// full type to delete it.
ProgressBarUI::~ProgressBarUI() = default;

void ProgressBarUI::onMiniTimelineArrived() {
    layOut();
    if (AnimatedAsset* asset = m_miniTimeline->loader()->animatedAsset())
        m_chapterButtons = std::make_unique<MiniTimelineButtons>(
            *asset,
            [this](const QString& sectionId, const QString& buttonId) { navigateTo(sectionId, buttonId); });
}

void ProgressBarUI::onResize(double width, double height) {
    m_boxWidth = width;
    m_boxHeight = height;
    layOut();
}

void ProgressBarUI::layOut() {
    setHitArea(HitArea::rectangle(m_boxWidth, m_boxHeight));
    m_miniTimeline->onResize(m_boxWidth, m_boxHeight);
    const double lift = DeviceUtils::isMobile() ? -4 * DeviceUtils::ratioH : 8;
    // Aligned to the bottom of the box: on a desktop, a picture 40 high in a box of 60 goes to 60
    // - 40 - 8 = 12, or to 8 in full screen. The negative mobile lift moves the picture down
    // instead.
    m_miniTimeline->setY(m_boxHeight - m_miniTimeline->contentHeight() - lift -
                         (fullScreen() ? FULL_SCREEN_LIFT : 0));
    // The cursor stays at the time it shows; only its size and height follow.
    placeCursor(std::isnan(m_previousTime) ? m_cursorTime : m_previousTime);
}

void ProgressBarUI::setTotalDuration(double duration) {
    // Moves nothing by itself: the next placement is the first to use the new total.
    m_totalDuration = duration;
}

void ProgressBarUI::setCurrentProgress(double time) {
    if (hasTotal())
        placeCursor(time);
}

void ProgressBarUI::setPanPosition(double time) {
    // Keeps the time asked for, while m_previousTime gets the one placed, which a drag may limit.
    // setCurrentProgress() leaves this field alone.
    m_cursorTime = time;
    placeCursor(time);
}

double ProgressBarUI::cursorHeight() const {
    return m_miniTimeline->contentHeight() + 4 * DeviceUtils::ratioH;
}

double ProgressBarUI::cursorWidth() const {
    return cursorHeight() * CURSOR_ASPECT;
}

// Placed every frame, the cursor is drawn again only when its size changes.
void ProgressBarUI::drawCursor() {
    const QSizeF size(cursorWidth(), cursorHeight());
    if (size == m_drawnCursorSize)
        return;
    m_drawnCursorSize = size;
    m_cursor->clear();
    m_cursor->lineStyle({CURSOR_LINE, QColor::fromRgb(CURSOR_COLOUR), 1, Qt::SquareCap, Qt::MiterJoin});
    m_cursor->drawRect(0, 0, size.width(), size.height());
}

void ProgressBarUI::placeCursor(double time) {
    drawCursor();
    const double offset = DeviceUtils::isMobile() ? -8 * DeviceUtils::ratioH : 4 * DeviceUtils::ratioH;
    m_cursor->setY(m_miniTimeline->y() + offset);
    // Size and y are already up to date here; x and m_previousTime stay as they were when there is
    // no total or the time is not finite.
    if (!hasTotal() || !std::isfinite(time))
        return;
    const double placed = m_dragging && !std::isnan(m_previousTime) ? limitDraggedTime(time) : time;
    m_previousTime = placed;
    // Centred on the time: at 25 of 100 seconds on a bar 1000 wide, the position is 250 and a
    // cursor 80 wide starts at 210.
    m_cursor->setX(positionOf(placed) - cursorWidth() / 2);
}

// Towards the pointer only, and within a tenth of the cursor's width of where it is.
double ProgressBarUI::limitDraggedTime(double time) const {
    const double width = cursorWidth();
    const double left = m_cursor->x();
    // A time on the far side of the pointer is replaced by the previous one, so the cursor waits
    // rather than moving back: with the pointer to the right and 25 placed before, 20 becomes 25
    // and 40 stays 40.
    const double towardsPointer =
        pointerX() < left + width / 2 ? std::min(time, m_previousTime) : std::max(time, m_previousTime);
    // The window around the cursor's centre, as times: for a cursor 80 wide at x 210, on a bar
    // 1000 wide for 100 seconds, it is 242 to 258, or 24.2 to 25.8 seconds. A requested 40 is thus
    // placed at 25.8.
    const double earliest = timeAt(left + (0.5 - DRAG_STEP) * width);
    const double latest = timeAt(left + (0.5 + DRAG_STEP) * width);
    return std::clamp(towardsPointer, earliest, latest);
}

void ProgressBarUI::enterFrame() {
    if (!m_dragging || !hasTotal())
        return;
    // A pointer beyond either end of the bar asks for time 0 or the total, never for a time
    // outside the programme.
    const double x = std::clamp(pointerX(), 0.0, m_boxWidth);
    const double width = cursorWidth();
    // Within this distance, 8 pixels for a cursor 80 wide, no pan is asked for, so a press near
    // the centre released without a move leaves the pan view closed.
    if (std::abs(x - (m_cursor->x() + width / 2)) <= DRAG_STEP * width)
        return;
    if (!m_screen.isPanViewOpen())
        m_screen.startPanning(0);
    m_screen.panToGlobalTime(timeAt(x));
}

void ProgressBarUI::showCursor() {
    m_cursor->setVisible(true);
    fadeCursorTo(1);
}

void ProgressBarUI::hideCursor() {
    fadeCursorTo(RESTING_CURSOR_OPACITY);
}

void ProgressBarUI::fadeCursorTo(double opacity) {
    fadeOpacity(m_cursor, opacity, CURSOR_FADE_SECONDS);
}

void ProgressBarUI::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    Sprite::mousePressEvent(event);
    onPress(event->scenePos());
}

void ProgressBarUI::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    m_dragging = false;
    Sprite::mouseReleaseEvent(event);
}

bool ProgressBarUI::sceneEventFilter(QGraphicsItem*, QEvent* event) {
    if (event->type() == QEvent::GraphicsSceneMousePress)
        onPress(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
    else if (event->type() == QEvent::GraphicsSceneMouseRelease)
        m_dragging = false;
    // False lets the event go on to the chapter button, which still handles its own press and
    // release.
    return false;
}

// A press within the cursor's width starts a drag; a press elsewhere does not seek.
void ProgressBarUI::onPress(QPointF scenePosition) {
    // Presses come from the bar and, through the filter, from its children; scene coordinates are
    // common to both and are mapped to the bar here.
    const double x = mapFromScene(scenePosition).x();
    const double left = m_cursor->x();
    if (x >= left && x <= left + cursorWidth())
        m_dragging = true;
    m_screen.showProgressBarTutorial();
}

void ProgressBarUI::navigateTo(const QString& sectionId, const QString& buttonId) {
    if (sectionId.isEmpty()) {
        Log::debug("mini-timeline: the button \"" + buttonId + "\" names no section: it does nothing");
        return;
    }
    if (!m_screen.seekToSectionWithId(sectionId))
        Log::debug("mini-timeline: the button \"" + buttonId + "\" names the section \"" + sectionId +
                   "\", which the programme does not have: it does nothing");
}

bool ProgressBarUI::hasTotal() const {
    // The total starts as NaN, which isfinite() rejects; the test against 0 keeps positionOf()
    // from dividing by zero.
    return std::isfinite(m_totalDuration) && m_totalDuration > 0;
}

bool ProgressBarUI::fullScreen() const {
    const Stage* onStage = stage();
    return onStage && onStage->isFullScreen();
}

double ProgressBarUI::pointerX() const {
    const Stage* onStage = stage();
    return onStage ? mapFromScene(onStage->pointer()).x() : 0;
}

double ProgressBarUI::positionOf(double time) const {
    return time / m_totalDuration * m_boxWidth;
}

double ProgressBarUI::timeAt(double x) const {
    // The inverse of positionOf(), with 0 for a bar that has no width yet, where the division
    // would have no usable result.
    return m_boxWidth > 0 ? x / m_boxWidth * m_totalDuration : 0;
}

QRectF ProgressBarUI::cursorRect() const {
    return {m_cursor->pos(), QSizeF(cursorWidth(), cursorHeight())};
}
