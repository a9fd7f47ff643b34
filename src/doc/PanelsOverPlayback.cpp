/*
 * Both panels open through one path that pauses the screen before it swaps them, and closing goes
 * the other way.
 */
#include "doc/PanelsOverPlayback.h"

#include "analytics_data/AnalyticsUtils.h"
#include "ui/FooterUI.h"
#include "ui/IChromeScreen.h"
#include "ui/PanelUI.h"

void PanelsOverPlayback::showHelp() {
    show(*m_parts.help, *m_parts.about, AnalyticsUtils::HELP);
}

void PanelsOverPlayback::showAbout() {
    show(*m_parts.about, *m_parts.help, AnalyticsUtils::ABOUT);
}

void PanelsOverPlayback::show(PanelUI& shown, PanelUI& other, const QString& page) {
    m_screen.pause();
    shown.show();
    other.hide();
    m_parts.footer->setProgressVisible(false, m_screen.isPlaying());
    AnalyticsUtils::handlePageOpened(page);
}

void PanelsOverPlayback::onPanelClosed() {
    if (!m_screen.isPanViewOpen())
        m_screen.play();
    // Read after the play() above, so the footer hears the state this close has led to; with the
    // pan view open, nothing was resumed here.
    m_parts.footer->setProgressVisible(true, m_screen.isPlaying());
}

bool PanelsOverPlayback::allClosed() const {
    return !m_parts.help->isOpen() && !m_parts.about->isOpen();
}
