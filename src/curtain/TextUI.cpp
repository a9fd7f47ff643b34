/*
 * Shows one text field centred on the stage and fades that field rather than the view.
 */
#include "curtain/TextUI.h"

#include "curtain/DINTextField.h"

void TextUI::build(const TextVO& text) {
    // The last text passes no letter spacing, so the label keeps its default; its size of 56 also
    // selects Normal anti-aliasing.
    m_field = addUnseen(text.isLast ? new DINTextField(text.value, LAST_SIZE)
                                    : new DINTextField(text.value, SIZE, LETTER_SPACING));
}

void TextUI::layout() {
    m_field->setPos(centred(stageW(), m_field->width()), centred(stageH(), m_field->height()));
}

void TextUI::appear(double duration, double delay, Easing easing) {
    fade(*m_field, 1, duration, delay, easing);
}

void TextUI::disappear(double duration, double delay, Easing easing) {
    fade(*m_field, 0, duration, delay, easing);
}
