/*
 * Fills the shared panel with one picture fitted inside the stage and passes each resize on to
 * both the panel and the picture.
 */
#include "ui/HelpUI.h"

#include "curtain/PhotoLoader.h"

HelpUI::HelpUI(const QString& picturePath, double stageWidth, double stageHeight, IChromeScreen& screen)
    : PanelUI(stageWidth, stageHeight, screen),
      m_picture(new PhotoLoader(int(stageWidth), int(stageHeight), picturePath, PhotoLoader::Fit::Inside)) {
    // The about asset's links take the pointer.
    m_picture->setMouseChildren(true);
    addPart(m_picture);
}

void HelpUI::onResize(double width, double height) {
    PanelUI::onResize(width, height);
    // The picture takes whole pixels, so fractions are cut off: 767.9 becomes 767.
    m_picture->onResize(int(width), int(height));
}
