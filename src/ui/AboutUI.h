#pragma once

#include "ui/PanelUI.h"

class FooterAsset;
class PhotoLoader;
class ScrollableAsset;

// The about panel of phones and tablets: over the halo texture, a picture in the left
// half of the stage and, in the right half, a tall picture (the credits) that scrolls
// by dragging, from RIGHT_COLUMN_TOP down to the stage's bottom; with the close button.
// A picture that cannot be loaded writes "Error: " and its path and leaves its column
// empty; the panel stays closable. Main thread only.
class AboutUI : public PanelUI {
    Q_OBJECT
public:
    // At the reference size, before DeviceUtils::ratioH.
    static constexpr double RIGHT_COLUMN_TOP = 26;

    // Both paths may hold "l10n", replaced by the language.
    AboutUI(const QString& leftPicturePath, const QString& rightPicturePath, double stageWidth,
            double stageHeight, IChromeScreen& screen);

    void onResize(double width, double height) override;

    PhotoLoader* halo() const { return m_halo; }
    FooterAsset* leftColumn() const { return m_left; }
    ScrollableAsset* rightColumn() const { return m_right; }

private:
    static double rightColumnTop();

    PhotoLoader* m_halo;
    FooterAsset* m_left;
    ScrollableAsset* m_right;
};
