#include "engine/display/FontRegistry.h"
#include "engine/display/Stage.h"
#include "engine/display/StageWindow.h"
#include "engine/display/TextLabel.h"

#include "support/TestStage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// The rightmost column with a light pixel, or -1.
int inkRight(const QImage& shot) {
    int right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = right + 1; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) > 128)
                right = x;
    return right;
}
} // namespace

// A text that changes every second under a cached picture (the footer's time left): the
// window paints each change, and a picture of the stage must show the latest one too.
TEST(StageRender, PictureOfAShownWindowShowsWhatTheWindowLastPainted) {
    FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
    TestStage env{300, 100};
    auto* label = new TextLabel;
    label->setFontFamily("DINSchrift");
    label->setFontSize(40);
    label->setColor(Qt::white);
    label->setText("I");
    // A box that the text changes do not move, as the footer's.
    label->setSize(280, 60);
    env.stage.root()->addChild(label);
    label->setCacheAsBitmap(true);
    env.stage.showWindow(300, 100);
    // As the event loop does between frames: the scene hands its changes to the view,
    // which paints them.
    auto paintWindow = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    };
    paintWindow();
    const int narrow = inkRight(env.stage.render());
    ASSERT_GT(narrow, 0);

    label->setText("IIIIIIIIII");
    paintWindow();
    EXPECT_GT(inkRight(env.stage.render()), narrow + 40);
}
