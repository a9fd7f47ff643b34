/*
 * Maps key codes to the chrome's actions and keeps track of the button in focus. The order of
 * focus is not stored: chain() rebuilds it from the open panels and the footer for each move, and
 * a slot groups the faces that share one place. moveFocus(), pressFocused() and escape() all end
 * in focus(), the one place that changes m_focused, the ring and the footer's visibility.
 */
#include "ui/ChromeKeyboard.h"

#include "engine/display/FocusRing.h"
#include "engine/display/Stage.h"
#include "ui/CloseButton.h"
#include "ui/IChromeScreen.h"
#include "ui/PanelUI.h"

#include <algorithm>

namespace {
// The face of the slot on screen now, or null when none is.
Sprite* shownFace(const FooterUI::FocusSlot& slot) {
    const auto shown =
        std::find_if(slot.begin(), slot.end(), [](const Sprite* face) { return face->isVisible(); });
    return shown == slot.end() ? nullptr : *shown;
}
} // namespace

ChromeKeyboard::ChromeKeyboard(FooterUI& footer, PanelUI& help, PanelUI& about, IChromeScreen& screen)
    : m_footer(footer), m_help(help), m_about(about), m_screen(screen) {}

ChromeKeyboard::~ChromeKeyboard() {
    // The ring may already be gone; the QPointer is null then, and deleting null does nothing.
    delete m_ring;
}

bool ChromeKeyboard::handleKey(int key) {
    switch (key) {
    case Qt::Key_F:
        m_footer.toggleFullScreen();
        return m_footer.hasDesktopButtons();
    case Qt::Key_M:
        m_footer.toggleMute();
        return m_footer.hasDesktopButtons();
    case Qt::Key_H:
        m_screen.showHelp();
        return true;
    case Qt::Key_A:
        m_screen.showAbout();
        return true;
    case Qt::Key_Escape:
        return escape();
    case Qt::Key_Tab:
        return moveFocus(1);
    case Qt::Key_Backtab:
        return moveFocus(-1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return pressFocused();
    default:
        return false;
    }
}

std::vector<FooterUI::FocusSlot> ChromeKeyboard::chain() const {
    std::vector<FooterUI::FocusSlot> order;
    for (const PanelUI* panel : {&m_help, &m_about})
        if (panel->isOpen())
            order.push_back({panel->closeButton()});
    for (FooterUI::FocusSlot& slot : m_footer.focusSlots())
        order.push_back(std::move(slot));
    return order;
}

// Searches all faces of a slot, hidden ones too, so a button that has just given way to its twin
// still leads to its slot. Gives -1 when nothing is focused or the slot has left the chain.
int ChromeKeyboard::focusedSlot(const std::vector<FooterUI::FocusSlot>& order) const {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (std::find(order[i].begin(), order[i].end(), m_focused.data()) != order[i].end())
            return int(i);
    return -1;
}

// To the next (or previous) slot with a button shown; none left: the focus goes.
bool ChromeKeyboard::moveFocus(int step) {
    const std::vector<FooterUI::FocusSlot> order = chain();
    const int from = focusedSlot(order);
    // With five slots and no focus, Tab starts at 0 and Shift+Tab at 4. From slot 4, Tab gives 5,
    // the loop does not run, and the focus is dropped. Slots without a visible face are passed
    // over.
    int index = from < 0 ? (step > 0 ? 0 : int(order.size()) - 1) : from + step;
    for (; index >= 0 && index < int(order.size()); index += step) {
        if (Sprite* face = shownFace(order[std::size_t(index)])) {
            focus(face);
            return true;
        }
    }
    focus(nullptr);
    return false;
}

bool ChromeKeyboard::pressFocused() {
    if (!m_focused || !m_focused->isVisible())
        return false;
    // Sent as a click from the button itself, so a key press runs the same listeners as the mouse.
    DisplayEvent click{DisplayEvent::CLICK, m_focused, {}};
    m_focused->bubble(click);
    followShownTwin();
    return true;
}

// Undoes one thing per press, in a fixed order: the help panel, the about panel, full screen, then
// the focus. False means there was nothing to undo and the key is free for the screen.
bool ChromeKeyboard::escape() {
    for (PanelUI* panel : {&m_help, &m_about}) {
        if (panel->isOpen()) {
            panel->close();
            followShownTwin();
            return true;
        }
    }
    const Stage* stage = m_footer.stage();
    if (m_footer.hasDesktopButtons() && stage && stage->isFullScreen()) {
        m_footer.toggleFullScreen();
        followShownTwin();
        return true;
    }
    if (!m_focused)
        return false;
    focus(nullptr);
    return true;
}

// A press may swap a button for its twin (pause for play) or close the panel it was in.
void ChromeKeyboard::followShownTwin() {
    const std::vector<FooterUI::FocusSlot> order = chain();
    const int index = focusedSlot(order);
    // The close button of a panel just closed is no longer in the chain, so its index is -1 and
    // the focus goes.
    focus(index < 0 ? nullptr : shownFace(order[std::size_t(index)]));
}

void ChromeKeyboard::focus(Sprite* button) {
    // Has to be read before m_focused changes, as it decides below whether the footer was held up
    // by the focus.
    const bool wasInFooter = m_focused && m_footer.contains(m_focused);
    // Deleting the ring also clears the QPointer, which makes the test below create a new one. A
    // ring already on the same button is kept.
    if (m_ring && m_ring->focused() != button)
        delete m_ring;
    m_focused = button;
    if (button && !m_ring)
        m_ring = new FocusRing(button);
    const bool inFooter = button && m_footer.contains(button);
    // The footer is hidden only when the focus leaves it and the mouse is elsewhere; a focus that
    // was never there leaves it as it is.
    if (inFooter)
        m_footer.show();
    else if (wasInFooter && !m_footer.mouseIsOver())
        m_footer.hide();
}
