#pragma once

#include "engine/display/Sprite.h"
#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <functional>

class TutorialRenderer;

// The tutorial layer: one hint picture at a time in the middle of the stage. A
// tutorial fades in over FADE_IN_SECONDS once its picture has arrived and nothing of the
// screen's that it would cover is on screen (`covers`, asked at each display frame
// while it waits), and clears itself CLEAR_AFTER_SECONDS after it began to show;
// clear() takes it away sooner, shown or waiting. A tutorial on
// its way out fades for FADE_OUT_SECONDS beside the next one, which never waits for it.
// A picture that cannot be loaded writes "Error: " and its path and shows nothing; an
// empty path (a tutorial the content file does not give) is logged as such. Owns its
// tutorials. Takes no input. Main thread only.
class TutorialUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double FADE_IN_SECONDS = 2;
    static constexpr double CLEAR_AFTER_SECONDS = 6;
    static constexpr double FADE_OUT_SECONDS = 0.5;

    TutorialUI(double stageWidth, double stageHeight);
    ~TutorialUI() override;

    // Clears the tutorial on display and shows the picture at `path` (may hold "l10n").
    void showTutorial(const QString& path);
    void clear();
    void onResize(double width, double height);

    // The tutorial on display (arrived or still on its way), or null.
    TutorialRenderer* current() const { return m_current; }
    // Whether a tutorial is given but not showing yet: its picture on its way, or waiting
    // for the texts it would cover to go.
    bool pending() const { return m_current && m_clearTask == 0; }
    // Whether a tutorial in that box of the stage would cover a text of the screen's; it
    // waits meanwhile. None: nothing is covered.
    std::function<bool(const QRectF& box)> covers;

private:
    void onArrived(TutorialRenderer* tutorial);
    void showWhenClear();
    void stopWaiting();
    void centre(TutorialRenderer* tutorial);

    double m_stageWidth;
    double m_stageHeight;
    TutorialRenderer* m_current = nullptr;
    Scheduler::TaskId m_clearTask = 0;
    Signal<>::ListenerId m_waitListener = 0;
};
