#pragma once

#include <QString>

// What the footer, the progress bar, the panels and the keyboard helper read of the
// documentary screen and ask of it, so that they include nothing of the screen. The
// screen hands itself over when it builds them. Main thread; the screen outlives them.
class IChromeScreen {
public:
    virtual ~IChromeScreen() = default;

    // Whether playback runs.
    virtual bool isPlaying() const = 0;
    // Whether the pan view is open.
    virtual bool isPanViewOpen() const = 0;

    // The play and pause buttons.
    virtual void play() = 0;
    virtual void pause() = 0;
    // The help and about buttons: each pauses, opens its panel and closes the other.
    virtual void showHelp() = 0;
    virtual void showAbout() = 0;
    // A panel was closed: playback goes on unless the pan view is open.
    virtual void hideHelp() = 0;

    // Opens the pan view at the moment on screen (a drag of the progress cursor starts
    // with it); deltaX is the pan speed to start with, in pixels per frame.
    virtual void startPanning(double deltaX) = 0;
    // Pans to that time of the whole programme, in seconds, opening the pan view when
    // it is closed; the screen hands the pan view's time back to the progress bar.
    virtual void panToGlobalTime(double time) = 0;
    // Goes to the section with that id (the mini-timeline's chapter buttons). False
    // when no section has it: nothing happened.
    virtual bool seekToSectionWithId(const QString& sectionId) = 0;
    // The pointer came over, or pressed on, the progress bar: the screen shows the drag
    // tutorial the first time.
    virtual void showProgressBarTutorial() = 0;
};
