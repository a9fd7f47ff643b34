#pragma once

#include "engine/signal.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <memory>
#include <optional>

class QKeyEvent;
class Sprite;
class StageWindow;

// The window's display root: a scene, top-left aligned, with window-wide pointer and
// key notices, the display state (window, full screen, full screen with keyboard) and
// the pointer's look. A stage with no window (tests, screenshots) is sized with
// setSize(). With a reference size, the window shows the scene magnified (or reduced)
// so that the reference fits it: the layout then sees a stage of the window's size
// divided by that scale, and everything on it grows with the window. Without one, a
// layout pixel is a window pixel. Main thread only.
class Stage : public QObject {
    Q_OBJECT
public:
    enum class DisplayState { Normal, FullScreen, FullScreenInteractive };

    Stage();
    ~Stage() override;

    static Stage* ofScene(const QGraphicsScene* scene);

    QGraphicsScene* scene() { return &m_scene; }
    Sprite* root() { return m_root; }

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    // Resizes the layout area and raises resizeSgnl (the window does this itself).
    void setSize(int width, int height);
    // Raises resizeSgnl with the current size, without a change.
    void raiseResize() { resizeSgnl.dispatch(m_width, m_height); }
    // The window's inner size changed (the window calls this): the stage takes it, or
    // with a reference size, it divided by the scale.
    void setWindowSize(int width, int height);
    // The size whose proportions the window's scale keeps, or none; applied at once.
    void setScaleReference(std::optional<QSizeF> reference);
    // Window pixels per layout pixel.
    double scale() const { return m_scale; }

    QPointF pointer() const { return m_pointer; }
    double mouseX() const { return m_pointer.x(); }
    double mouseY() const { return m_pointer.y(); }

    DisplayState displayState() const { return m_state; }
    // In either kind of full screen.
    bool isFullScreen() const { return m_state != DisplayState::Normal; }
    void setDisplayState(DisplayState state);
    bool interactiveFullScreenAllowed() const { return true; }

    // The pointer: hidden (blank) or shown with its usual look.
    void setPointerHidden(bool hidden);
    bool pointerHidden() const { return m_pointerHidden; }
    // A named cursor for the whole window that wins over the items' own cursors:
    // "arrow", "button" or "hand" (pointing hand), "ibeam", "wait", "cross", "move",
    // "grab", "grabbing"; "auto" gives the items their cursors back. An unknown name
    // is logged and changes nothing (false).
    bool setCursorName(const QString& name);
    const QString& cursorName() const { return m_cursorName; }
    // What the window shows over everything: blank while the pointer is hidden, else
    // the named cursor; nothing for "auto".
    std::optional<Qt::CursorShape> forcedCursor() const;

    // Shows the stage in a real window: the application, and the tests of input that
    // goes through the window's own dispatch.
    void showWindow(int width, int height);
    StageWindow* window() { return m_window.get(); }

    // The stage as it is drawn now.
    QImage render();

    // Whether an opaque layer covers the whole stage: the window then leaves out its black
    // ground, which nothing would show, where it paints again.
    void setGroundCovered(bool covered) { m_groundCovered = covered; }
    bool groundCovered() const { return m_groundCovered; }

    Signal<int, int> resizeSgnl;
    Signal<QPointF> pointerMoveSgnl;
    Signal<QPointF> pointerDownSgnl;
    Signal<QPointF> pointerUpSgnl;
    Signal<int> keyDownSgnl;
    Signal<int> keyUpSgnl;
    Signal<DisplayState> displayStateSgnl;
    // The window has drawn a frame: raised once its drawing is done.
    Signal<> paintedSgnl;

    // Test and window entry points for input that reaches every listener.
    void notifyPointerMove(QPointF at);
    void notifyPointerDown(QPointF at);
    void notifyPointerUp(QPointF at);
    void notifyKeyDown(int key) { keyDownSgnl.dispatch(key); }
    void notifyKeyUp(int key) { keyUpSgnl.dispatch(key); }
    // The window calls this after each frame it draws; the log says when the first came.
    void notifyPainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeKeyPress(QKeyEvent* event);

    QGraphicsScene m_scene;
    Sprite* m_root;
    int m_width = 0;
    int m_height = 0;
    QSize m_windowSize;
    std::optional<QSizeF> m_scaleReference;
    double m_scale = 1;
    QPointF m_pointer;
    DisplayState m_state = DisplayState::Normal;
    bool m_pointerHidden = false;
    bool m_painted = false;
    bool m_groundCovered = false;
    QString m_cursorName = QStringLiteral("auto");
    std::unique_ptr<StageWindow> m_window;
};
