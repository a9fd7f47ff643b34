#pragma once

// What the documentary screen's parts may read of the screen and of its footer, and
// the requests they may make of it, given to them by the screen when it builds them,
// so that no view below the screen includes it. Main thread; valid for the screen's
// life, which outlasts its parts.
class IDocScreen {
public:
    virtual ~IDocScreen() = default;

    // Whether playback runs (false while paused by the viewer or by a resize).
    virtual bool isPlaying() const = 0;
    // Whether the pointer shows (it hides after a while without movement).
    virtual bool isCursorVisible() const = 0;
    // Whether the pan view is open.
    virtual bool isPanViewOpen() const = 0;
    // Pixels: the height of the footer's band at the bottom of the window.
    virtual double footerBackgroundHeight() const = 0;
    // Pixels: the height of the progress bar's box inside the footer.
    virtual double footerHeight() const = 0;
    // Whether the pointer is over the footer (which then has it to itself).
    virtual bool isPointerOverFooter() const = 0;
    // Ends the introduction at once (the subtitles' skip button asks for it).
    virtual void skipIntroduction() = 0;
    // Hides the pointer while playback runs (a click that uncovers the film).
    virtual void hideMouse() = 0;
    // Shows or hides the pointing hand over the whole screen (the curtain drops it
    // when a photo cannot be clicked on).
    virtual void setScreenHandCursor(bool hand) = 0;
    // Whether the section's other stream may be switched to (a film that cannot be
    // played may not).
    virtual bool isOtherStreamPlayable() const = 0;
};
