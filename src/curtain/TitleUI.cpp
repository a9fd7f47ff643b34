#include "curtain/TitleUI.h"

#include "curtain/DINTextField.h"
#include "curtain/PhotoLoader.h"
#include "engine/time/FrameDriver.h"

#include <algorithm>

void TitleUI::build(const TitleVO& title) {
    m_halo = new PhotoLoader(stageW(), stageH());
    addChild(m_halo);
    m_title = addUnseen(new DINTextField(title.value, SIZE, {}, TextLabel::Align::Center, 0x000000, LEADING));
}

void TitleUI::layout() {
    m_halo->onResize(stageW(), stageH());
    m_title->setPos(centred(stageW(), m_title->width()), centred(stageH(), m_title->height()));
}

void TitleUI::appear(double duration, double delay, Easing easing) {
    m_shownAt = FrameDriver::current().now();
    fade(*m_title, 1, duration, delay, easing);
    fade(*m_halo, 1, duration, delay, easing, [this] { fadeOutOnSchedule(); });
}

// Counted from show() rather than from the end of the fade-in, which a display frame
// may reach late; a moment already passed starts the fade-out at once.
void TitleUI::fadeOutOnSchedule() {
    const double wait = std::max(0.0, m_shownAt + record()->textFadeDelay - FrameDriver::current().now());
    for (Sprite* part : {static_cast<Sprite*>(m_title), static_cast<Sprite*>(m_halo)})
        fade(*part, 0, record()->textFadeDuration, wait, Easing::QuadOut);
}

void TitleUI::disappear(double duration, double, Easing easing) {
    fade(*m_title, 0, duration, 0, easing);
    fade(*m_halo, 0, duration, 0, easing);
}
