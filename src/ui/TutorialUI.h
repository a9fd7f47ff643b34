#pragma once

#include "engine/display/Sprite.h"
#include "engine/time/Scheduler.h"

class TutorialRenderer;

// The tutorial layer: one hint picture at a time in the middle of the stage. A
// tutorial fades in over FADE_IN_SECONDS once its picture has arrived and clears itself
// CLEAR_AFTER_SECONDS after that arrival; clear() takes it away sooner. A tutorial on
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

private:
    void onArrived(TutorialRenderer* tutorial);
    void centre(TutorialRenderer* tutorial);

    double m_stageWidth;
    double m_stageHeight;
    TutorialRenderer* m_current = nullptr;
    Scheduler::TaskId m_clearTask = 0;
};
