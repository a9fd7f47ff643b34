/*
 * Builds a two-column panel and lays it out again at each resize, the constructor using the same
 * onResize() for the first layout.
 */
#include "ui/AboutUI.h"

#include "common/DeviceUtils.h"
#include "curtain/PhotoLoader.h"
#include "ui/FooterAsset.h"
#include "ui/ScrollableAsset.h"

AboutUI::AboutUI(const QString& leftPicturePath, const QString& rightPicturePath, double stageWidth,
                 double stageHeight, IChromeScreen& screen)
    : PanelUI(stageWidth, stageHeight, screen), m_halo(new PhotoLoader(int(stageWidth), int(stageHeight))),
      m_left(new FooterAsset(leftPicturePath, stageWidth / 2, stageHeight, false)),
      m_right(new ScrollableAsset(rightPicturePath, stageWidth / 2, stageHeight - rightColumnTop())) {
    addPart(m_halo);
    addPart(m_left);
    addPart(m_right);
    AboutUI::onResize(stageWidth, stageHeight);
}

double AboutUI::rightColumnTop() {
    return RIGHT_COLUMN_TOP * DeviceUtils::ratioH;
}

// On a 1024 x 768 stage with ratioH 1, the right column sits at (512, 26) and is 512 x 742; with
// ratioH 2 its top moves to 52.
void AboutUI::onResize(double width, double height) {
    PanelUI::onResize(width, height);
    m_halo->onResize(int(width), int(height));
    m_left->onResize(width / 2, height);
    m_right->onResize(width / 2, height - rightColumnTop());
    m_right->setPos(width / 2, rightColumnTop());
}
