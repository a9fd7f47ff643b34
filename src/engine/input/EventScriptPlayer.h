#pragma once

#include "engine/input/ScriptEvent.h"
#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QWindow;
class Stage;

// Replays an event script on a stage's window, on the project clock. At its time each
// event joins the application's event queue and, when its turn comes, goes to the
// window as the window system's input does, so that Qt dispatches it as it would a
// hand on the mouse: to the widget and item under the pointer, with hover, cursor,
// grab and focus handling. A press, release or click away from the pointer moves it
// there first; a drag is a press, a move along the line at every frame of its
// duration, and a release. A key is pressed and released at once. The other steps
// (resize, screenshot, quit) wait in the same queue, so that a screenshot shows what
// the events before it did.
//
// Qt keeps the pointer's state in its device, and a mouse event copies that state when
// it is made: one made ahead and left waiting in the queue would read the positions of
// those made after it. So the queue holds the steps, and each event is made when its
// turn comes, as the window system's are.
//
// Only the next event waits in the scheduler, which looks at every task it holds at each
// frame: a script of a million lines, all scheduled at once, would be looked at a million
// times a frame and for every event played, and never end.
//
// The stage must show a window (Stage::showWindow). Steps not yet run when the player
// is destroyed never run. Main thread only.
class EventScriptPlayer {
public:
    EventScriptPlayer(Stage& stage, std::vector<ScriptEvent> events);
    ~EventScriptPlayer();
    EventScriptPlayer(const EventScriptPlayer&) = delete;
    EventScriptPlayer& operator=(const EventScriptPlayer&) = delete;

    // Starts the replay: each event at its time, counted from the clock's time now.
    void start();

    // The script's quit event.
    Signal<> quitSgnl;
    // A screenshot that could not be written, with its file.
    Signal<QString> screenshotFailedSgnl;

private:
    void scheduleNext();
    void playNext();
    void play(const ScriptEvent& event);
    void pointerTo(QPointF at);
    void queueMouse(QEvent::Type type, QPointF at, Qt::MouseButton button);
    void queueKey(const ScriptEvent& event);
    void queue(std::function<void()> step);
    void screenshot(const QString& file);
    void startDrag(const ScriptEvent& event);
    void continueDrag();
    QWindow* window() const;

    Stage& m_stage;
    std::vector<ScriptEvent> m_events;
    // The event scheduled next, and its task (0 once every event has played).
    std::size_t m_next = 0;
    Scheduler::TaskId m_task = 0;
    // The clock time the script's times count from.
    double m_origin = 0;
    std::optional<QPointF> m_pointer;
    Qt::MouseButtons m_buttons;
    // The drag under way.
    std::optional<ScriptEvent> m_drag;
    std::uint64_t m_frameListener = 0;
    // Receives the queued steps; they go with it.
    QObject m_queue;
};
