/*
 * Carries each script event through two waits: the frame scheduler holds it until its time, then
 * play() breaks it into steps that wait in Qt's event queue on m_queue. Pointer position and
 * buttons are worked out when a step is queued, not when it runs, so each step captures the state
 * it has to show. A drag outlasts its event: a frame listener queues its moves until its duration
 * is over. Nothing plays before start(), which sets the origin the times count from.
 */
#include "engine/input/EventScriptPlayer.h"

#include "engine/display/Stage.h"
#include "engine/display/StageWindow.h"
#include "engine/time/FrameDriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

EventScriptPlayer::EventScriptPlayer(Stage& stage, std::vector<ScriptEvent> events)
    : m_stage(stage), m_events(std::move(events)) {}

EventScriptPlayer::~EventScriptPlayer() {
    // Both callbacks capture `this`, so they must go before the members do. The queued steps go
    // with m_queue, which is declared last and so destroyed first.
    FrameDriver& driver = FrameDriver::current();
    driver.scheduler().cancel(m_task);
    driver.frameSgnl.remove(m_frameListener);
}

void EventScriptPlayer::start() {
    m_origin = FrameDriver::current().now();
    m_next = 0;
    scheduleNext();
}

// A time already passed runs in the same update: events of one time play together.
void EventScriptPlayer::scheduleNext() {
    // With an origin of 12.5, an event at 2 waits for clock time 14.5.
    m_task = m_next < m_events.size() ? FrameDriver::current().scheduler().at(m_origin + m_events[m_next].at,
                                                                              [this] { playNext(); })
                                      : 0;
}

void EventScriptPlayer::playNext() {
    // m_next moves on first, so that scheduleNext() takes the event after this one.
    const ScriptEvent& event = m_events[m_next++];
    scheduleNext();
    play(event);
}

void EventScriptPlayer::play(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        queueKey(event);
        break;
    case Kind::Move:
        queueMouse(QEvent::MouseMove, event.from, Qt::NoButton);
        break;
    case Kind::Press:
        queueMouse(QEvent::MouseButtonPress, event.from, Qt::LeftButton);
        break;
    case Kind::Release:
        queueMouse(QEvent::MouseButtonRelease, event.from, Qt::LeftButton);
        break;
    case Kind::Click:
        queueMouse(QEvent::MouseButtonPress, event.from, Qt::LeftButton);
        queueMouse(QEvent::MouseButtonRelease, event.from, Qt::LeftButton);
        break;
    case Kind::Drag:
        startDrag(event);
        break;
    case Kind::Resize:
        queue([this, size = event.size] { m_stage.window()->resize(size); });
        break;
    case Kind::Screenshot:
        queue([this, file = event.file] { screenshot(file); });
        break;
    case Kind::Quit:
        queue([this] { quitSgnl.dispatch(); });
        break;
    }
}

QWindow* EventScriptPlayer::window() const {
    return m_stage.window()->windowHandle();
}

// A pointer goes where it presses: a press elsewhere first moves it there.
void EventScriptPlayer::pointerTo(QPointF at) {
    // Before the first pointer event m_pointer is empty and equals no point, so a first press is
    // preceded by a move.
    if (m_pointer == at)
        return;
    queueMouse(QEvent::MouseMove, at, Qt::NoButton);
}

void EventScriptPlayer::queueMouse(QEvent::Type type, QPointF at, Qt::MouseButton button) {
    if (type != QEvent::MouseMove)
        pointerTo(at);
    // Qt's buttons() tells the state after the event: a press includes its own button, a release
    // no longer does.
    if (type == QEvent::MouseButtonPress)
        m_buttons |= button;
    else if (type == QEvent::MouseButtonRelease)
        m_buttons &= ~button;
    m_pointer = at;
    queue([this, type, at, button, buttons = m_buttons] {
        // The stage's window shows its scene one pixel per pixel from its top-left
        // corner: stage and window coordinates are the same.
        QMouseEvent event(type, at, at, m_stage.window()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &event);
    });
}

void EventScriptPlayer::queueKey(const ScriptEvent& event) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        queue([this, type, key = static_cast<Qt::Key>(event.key), text = event.text] {
            QKeyEvent keyEvent(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(window(), &keyEvent);
        });
}

void EventScriptPlayer::queue(std::function<void()> step) {
    // Queued even though the caller is on the same thread: steps run from the event loop, in the
    // order they were queued.
    QMetaObject::invokeMethod(&m_queue, std::move(step), Qt::QueuedConnection);
}

void EventScriptPlayer::screenshot(const QString& file) {
    if (!m_stage.render().save(file, "PNG"))
        screenshotFailedSgnl.dispatch(file);
}

void EventScriptPlayer::startDrag(const ScriptEvent& event) {
    queueMouse(QEvent::MouseButtonPress, event.from, Qt::LeftButton);
    m_drag = event;
    m_frameListener = FrameDriver::current().frameSgnl.add([this] { continueDrag(); });
}

void EventScriptPlayer::continueDrag() {
    // From the time the script gives the drag, not that of the frame that started it.
    const double elapsed = FrameDriver::current().now() - (m_origin + m_drag->at);
    // A drag given at 2 for 0.5 seconds is at 0.2 / 0.5 = 0.4 when the replay reaches 2.2: from
    // (0, 0) to (100, 50) that is (40, 20). A late frame is capped at 1, and a drag without
    // duration ends at its first frame without a division by zero.
    const double progress = m_drag->duration > 0 ? std::min(1.0, elapsed / m_drag->duration) : 1.0;
    queueMouse(QEvent::MouseMove, m_drag->from + (m_drag->to - m_drag->from) * progress, Qt::NoButton);
    if (progress < 1)
        return;
    queueMouse(QEvent::MouseButtonRelease, m_drag->to, Qt::LeftButton);
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    // Cleared last, since the release above still reads its end point.
    m_drag.reset();
}
