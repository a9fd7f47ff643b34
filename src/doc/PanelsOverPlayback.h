#pragma once

#include "doc/DocParts.h"

#include <QString>

class IChromeScreen;
class PanelUI;

// The help and about panels over the programme: one at a time, each opened over a paused
// programme with the progress bar hidden (and its analytics page opened); closing one
// resumes playback unless the pan view is open. They count as closed as soon as the
// viewer closed them, even while they still fade out. It reads the screen's parts at each
// call; main thread.
class PanelsOverPlayback {
public:
    PanelsOverPlayback(const DocParts& parts, IChromeScreen& screen) : m_parts(parts), m_screen(screen) {}

    void showHelp();
    void showAbout();
    void onPanelClosed();
    bool allClosed() const;

private:
    void show(PanelUI& shown, PanelUI& other, const QString& page);

    const DocParts& m_parts;
    IChromeScreen& m_screen;
};
