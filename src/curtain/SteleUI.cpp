#include "curtain/SteleUI.h"

#include "curtain/DINTextField.h"

#include <algorithm>
#include <cmath>

void SteleUI::build(const SteleVO& stele) {
    m_title = addUnseen(new DINTextField(stele.title, TITLE_SIZE, TITLE_LETTER_SPACING));
    m_caption = addCaption(stele.caption);
    m_secondCaption = stele.secondCaption.isEmpty() ? nullptr : addCaption(stele.secondCaption);
}

DINTextField* SteleUI::addCaption(const QString& text) {
    return addUnseen(new DINTextField(text, CAPTION_SIZE, CAPTION_LETTER_SPACING));
}

void SteleUI::layout() {
    const double titleHeight = m_title->height();
    const double titleY = centred(stageH(), 2 * titleHeight + CAPTION_GAP);
    m_title->setPos(centred(stageW(), m_title->width()), titleY);
    const double captionY = titleY + titleHeight + CAPTION_GAP;
    m_caption->setPos(centred(stageW(), m_caption->width()), captionY);
    if (m_secondCaption)
        m_secondCaption->setPos(centred(stageW(), m_secondCaption->width()), captionY);
}

void SteleUI::appear(double duration, double, Easing easing) {
    fade(*m_title, 1, duration, record()->titleDelay, easing);
    fade(*m_caption, 1, duration, record()->captionDelay, easing);
    if (m_secondCaption && !std::isnan(record()->secondCaptionDelay))
        replaceCaption(record()->secondCaptionDelay, duration, easing);
}

// The caption leaves so that its successor can start at the given delay, but never
// before it has finished appearing: with an earlier delay (0 when the content file
// gives none) both captions would otherwise be seen at once in the same place, and
// the caption would lose to its own departure. The successor then waits for it.
void SteleUI::replaceCaption(double secondCaptionDelay, double duration, Easing easing) {
    const double captionShown = record()->captionDelay + duration;
    const double captionLeaves = std::max(secondCaptionDelay - duration - SECOND_CAPTION_GAP, captionShown);
    fade(*m_caption, 0, duration, captionLeaves, easing, {}, true);
    fade(*m_secondCaption, 1, duration, captionLeaves + duration + SECOND_CAPTION_GAP, easing);
}

void SteleUI::disappear(double duration, double, Easing easing) {
    for (DINTextField* field : {m_title, m_caption, m_secondCaption})
        if (field)
            fade(*field, 0, duration, 0, easing);
}
