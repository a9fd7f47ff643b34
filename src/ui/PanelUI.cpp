/*
 * Keeps the opacity, input and open flag of a full-stage panel in step. show() and hide() switch
 * flag and input at once while the opacity fades after them; close() also notifies the screen. One
 * listener stops every click that arrives here and acts only on those of the close button.
 */
#include "ui/PanelUI.h"

#include "engine/display/HitArea.h"
#include "engine/display/OpacityTween.h"
#include "ui/CloseButton.h"
#include "ui/IChromeScreen.h"

PanelUI::PanelUI(double stageWidth, double stageHeight, IChromeScreen& screen)
    : m_screen(screen), m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_closeButton(new CloseButton) {
    setOpacity(0);
    setInput(false);
    addChild(m_closeButton);
    eventSgnl.add([this](DisplayEvent& event) {
        if (event.type != DisplayEvent::CLICK)
            return;
        event.stopPropagation();
        if (event.target == m_closeButton)
            close();
    });
    // Named with its class because a virtual call made during construction would not reach a
    // derived onResize anyway.
    PanelUI::onResize(stageWidth, stageHeight);
}

void PanelUI::show() {
    m_open = true;
    fadeTo(1);
    placeCloseButton();
    setInput(true);
}

void PanelUI::hide() {
    m_open = false;
    fadeTo(0);
    setInput(false);
}

void PanelUI::close() {
    hide();
    m_screen.hideHelp();
}

void PanelUI::onResize(double width, double height) {
    m_stageWidth = width;
    m_stageHeight = height;
    setHitArea(HitArea::rectangle(width, height));
    placeCloseButton();
}

void PanelUI::addPart(QGraphicsItem* part) {
    // The close button is added first, so inserting at the last index keeps it on top: with 3
    // children the part takes index 2 and the button moves to 3.
    addChildAt(part, numChildren() - 1);
}

void PanelUI::placeCloseButton() {
    m_closeButton->setPos(m_stageWidth - CloseButton::size() - CLOSE_MARGIN, CLOSE_MARGIN);
}

void PanelUI::setInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void PanelUI::fadeTo(double opacity) {
    fadeOpacity(this, opacity, FADE_SECONDS);
}
