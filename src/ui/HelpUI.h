#pragma once

#include "ui/PanelUI.h"

class PhotoLoader;

// The help panel, and on desktops the about panel too: one full-stage picture (a
// picture file or an animated asset, whose links then open their pages) as large as
// fits inside the stage, centred over white, with the close button. A picture that cannot be loaded
// writes "Error: " and its path and leaves the panel white, still closable. Main
// thread only.
class HelpUI : public PanelUI {
    Q_OBJECT
public:
    // `picturePath` may hold "l10n", replaced by the language.
    HelpUI(const QString& picturePath, double stageWidth, double stageHeight, IChromeScreen& screen);

    void onResize(double width, double height) override;

    PhotoLoader* picture() const { return m_picture; }

private:
    PhotoLoader* m_picture;
};
