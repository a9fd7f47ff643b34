#pragma once

#include "engine/display/FocusRing.h"
#include "ui/FooterUI.h"

#include <QPointer>

class IChromeScreen;
class PanelUI;

// The keys of a desktop player, for the documentary screen's key handler to offer
// first: each does what its button does.
//   F            full screen and back             M       mute and unmute
//   H            the help panel                   A       the about panel
//   Escape       closes the open panel; else leaves full screen; else drops the focus
//   Tab, Shift+Tab (Backtab)  move the focus ring through the buttons shown: the open
//                panel's close button, then the footer's from left to right
//   Enter, Return  press the button in focus
// Space is not the chrome's: the screen plays and pauses with it. F and M do nothing on
// phones and tablets, which have no such buttons.
//
// Tab past the last button (or Shift+Tab before the first) takes the focus away and
// answers false, so that the screen may hand the focus on to parts of its own; the
// next Tab starts again at the first button. While a footer button has the focus the
// footer stays up. The footer, the panels and the screen outlive the helper. Main
// thread only.
class ChromeKeyboard {
public:
    ChromeKeyboard(FooterUI& footer, PanelUI& help, PanelUI& about, IChromeScreen& screen);
    ~ChromeKeyboard();
    ChromeKeyboard(const ChromeKeyboard&) = delete;
    ChromeKeyboard& operator=(const ChromeKeyboard&) = delete;

    // A Qt key code; true when the key was the chrome's and has been acted on.
    bool handleKey(int key);

    // The button in focus, or null.
    Sprite* focused() const { return m_focused; }
    FocusRing* ring() const { return m_ring; }

private:
    std::vector<FooterUI::FocusSlot> chain() const;
    int focusedSlot(const std::vector<FooterUI::FocusSlot>& order) const;
    bool moveFocus(int step);
    bool pressFocused();
    bool escape();
    void focus(Sprite* button);
    void followShownTwin();

    FooterUI& m_footer;
    PanelUI& m_help;
    PanelUI& m_about;
    IChromeScreen& m_screen;
    QPointer<Sprite> m_focused;
    QPointer<FocusRing> m_ring;
};
