#pragma once

#include "engine/display/Sprite.h"

#include <limits>
#include <memory>

class FooterAsset;
class IChromeScreen;
class MiniTimelineButtons;
class Shape;

// The progress bar in the footer: a picture of the whole programme (the mini-timeline:
// on desktops the animated asset whose chapter buttons jump to their sections, on
// phones and tablets a still picture) under a small frame, the cursor, that marks where
// the programme is. Dragging the cursor pans the screen's pan view by time: the drag
// opens it through the screen, and the cursor then follows the pan view's time.
//
// Times convert to positions linearly over the bar's width; until the total duration
// is known (or while it is 0) the cursor stays where it is. While dragged, the cursor
// moves only towards the pointer and by at most a tenth of its width per placement. A
// press anywhere in the bar, a chapter button included, may start a drag and asks the
// screen for the drag tutorial, as does the pointer coming over the bar.
//
// The cursor rests at RESTING_CURSOR_OPACITY and comes up to 1 while the footer is
// pointed at or playback is paused (the footer's showCursor and hideCursor); placing it
// keeps that. A mini-timeline that cannot be loaded leaves the bar without picture and
// buttons, the cursor drawn for a picture of no height. Owns its parts; the screen
// outlives it. Main thread only.
class ProgressBarUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double CURSOR_FADE_SECONDS = 0.5;
    static constexpr double RESTING_CURSOR_OPACITY = 0.6;

    ProgressBarUI(double boxWidth, double boxHeight, IChromeScreen& screen);
    ~ProgressBarUI() override;

    void onResize(double width, double height);
    // Seconds of the whole programme.
    void setTotalDuration(double duration);
    double totalDuration() const { return m_totalDuration; }
    // The programme's position, in seconds, while the pan view is closed.
    void setCurrentProgress(double time);
    // The pan view's time, in seconds, while it is open.
    void setPanPosition(double time);
    double cursorTime() const { return m_cursorTime; }
    // One step of a drag: pans the screen towards the pointer. Every display frame.
    void enterFrame();
    void showCursor();
    void hideCursor();

    bool draggingCursor() const { return m_dragging; }
    FooterAsset* miniTimeline() const { return m_miniTimeline; }
    // The cursor's frame, in the bar's coordinates.
    QRectF cursorRect() const;
    Shape* cursor() const { return m_cursor; }
    double boxWidth() const { return m_boxWidth; }
    MiniTimelineButtons* chapterButtons() const { return m_chapterButtons.get(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // The chapter buttons take their own presses: the bar watches them go by.
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    void onMiniTimelineArrived();
    void layOut();
    double cursorWidth() const;
    double cursorHeight() const;
    void drawCursor();
    void placeCursor(double time);
    double limitDraggedTime(double time) const;
    void onPress(QPointF scenePosition);
    void navigateTo(const QString& sectionId, const QString& buttonId);
    void fadeCursorTo(double opacity);
    bool hasTotal() const;
    bool fullScreen() const;
    double pointerX() const;
    double positionOf(double time) const;
    double timeAt(double x) const;

    IChromeScreen& m_screen;
    double m_boxWidth;
    double m_boxHeight;
    double m_totalDuration = std::numeric_limits<double>::quiet_NaN();
    double m_cursorTime = 0;
    // The last time the cursor was placed at: the drag limit's reference.
    double m_previousTime = std::numeric_limits<double>::quiet_NaN();
    bool m_dragging = false;
    FooterAsset* m_miniTimeline;
    Shape* m_cursor;
    QSizeF m_drawnCursorSize;
    std::unique_ptr<MiniTimelineButtons> m_chapterButtons;
};
