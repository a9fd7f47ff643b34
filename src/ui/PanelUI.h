#pragma once

#include "engine/display/Sprite.h"

class CloseButton;
class IChromeScreen;

// What the help and about panels share: closed (transparent, no input) or open, with
// fades of FADE_SECONDS between; a close button at the top right that hides the panel
// and tells the screen; while open, the whole stage is the panel's, so that no press
// or click reaches the screen below it. Built once and reused. Owns its parts; the
// screen outlives it. Main thread only.
class PanelUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.5;
    // Pixels from the stage's top and right edges, not scaled.
    static constexpr double CLOSE_MARGIN = 16;

    // Fades in and takes the pointer.
    void show();
    // Fades out; no input from now on.
    void hide();
    // What the close button does: hide, then the screen's hideHelp.
    void close();
    virtual void onResize(double width, double height);

    // From show() until hide().
    bool isOpen() const { return m_open; }
    CloseButton* closeButton() const { return m_closeButton; }

protected:
    PanelUI(double stageWidth, double stageHeight, IChromeScreen& screen);
    // Puts a part of the panel under the close button.
    void addPart(QGraphicsItem* part);

private:
    void placeCloseButton();
    void setInput(bool on);
    void fadeTo(double opacity);

    IChromeScreen& m_screen;
    double m_stageWidth;
    double m_stageHeight;
    CloseButton* m_closeButton;
    bool m_open = false;
};
