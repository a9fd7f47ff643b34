#pragma once

#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <QPointF>

class Stage;

// Hides a stage's pointer HIDE_DELAY seconds after its last move, while hiding is
// allowed (a screen allows it while its programme plays), and shows it again at the next
// move. While not allowed the pointer stays shown and no delay runs. Owns its delay on
// the project clock and its listener on the stage, both dropped by stop() or its
// destruction. Main thread only; the stage must outlive start() to stop().
class PointerHider {
public:
    static constexpr double HIDE_DELAY = 2;

    PointerHider() = default;
    ~PointerHider() { stop(); }
    PointerHider(const PointerHider&) = delete;
    PointerHider& operator=(const PointerHider&) = delete;

    // Follows the pointer of `stage` (none: nothing to hide), the delay starting now.
    void start(Stage* stage);
    // Shows the pointer and lets go of the stage.
    void stop();
    // Allowed, the delay starts again; not, the pointer stays as it is until it moves.
    void setAllowed(bool allowed);
    // Shows the pointer now; the delay is not started again.
    void show();
    // Hides the pointer now, where hiding is allowed.
    void hide();
    bool visible() const { return m_visible; }

private:
    void onMove();
    void restartDelay();
    void cancelDelay();

    Stage* m_stage = nullptr;
    Signal<QPointF>::ListenerId m_moveListener = 0;
    Scheduler::TaskId m_delay = 0;
    bool m_allowed = true;
    bool m_visible = true;
};
