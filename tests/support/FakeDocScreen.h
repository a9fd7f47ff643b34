#pragma once

#include "common/IDocScreen.h"

// The documentary screen as its parts see it, with settable answers and its
// requests counted, for the tests of a view without the screen.
class FakeDocScreen : public IDocScreen {
public:
    bool isPlaying() const override { return playing; }
    bool isCursorVisible() const override { return cursorVisible; }
    bool isPanViewOpen() const override { return panViewOpen; }
    double footerBackgroundHeight() const override { return backgroundHeight; }
    double footerHeight() const override { return barHeight; }
    bool isPointerOverFooter() const override { return pointerOverFooter; }
    void skipIntroduction() override { ++skips; }
    void setScreenHandCursor(bool hand) override { handCursor = hand; }
    void hideMouse() override { cursorVisible = false; }
    bool isOtherStreamPlayable() const override { return otherStreamPlayable; }

    bool playing = true;
    bool cursorVisible = true;
    bool panViewOpen = false;
    bool pointerOverFooter = false;
    bool otherStreamPlayable = true;
    double backgroundHeight = 60;
    double barHeight = 40;
    int skips = 0;
    bool handCursor = false;
};
