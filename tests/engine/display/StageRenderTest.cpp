#include "engine/display/FontRegistry.h"
#include "engine/display/Shape.h"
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

// The reference screen fits the window: the stage is the window divided by the scale,
// rounded up so that it covers the window, and its picture is the window's.
TEST(StageRender, AWindowScaledFromAReferenceMagnifiesTheStageToFitAndWithoutOneIsTheStage) {
    struct Case {
        QSize window;
        bool scaled;
        double scale;
        QSize stage;
    };
    const Case cases[] = {
        {{1024, 768}, true, 1, {1024, 768}},        {{1920, 1080}, true, 1.40625, {1366, 768}},
        {{2560, 1080}, true, 1.40625, {1821, 768}}, {{800, 600}, true, 0.78125, {1024, 768}},
        {{768, 1024}, true, 0.75, {1024, 1366}},    {{1920, 1080}, false, 1, {1920, 1080}},
    };
    for (const Case& c : cases) {
        TestStage env;
        auto* square = new Shape;
        square->beginFill(Qt::white);
        square->drawRect(0, 0, 100, 100);
        square->endFill();
        env.stage.root()->addChild(square);
        env.stage.setScaleReference(c.scaled ? std::make_optional(QSizeF(1024, 768)) : std::nullopt);
        env.stage.showWindow(c.window.width(), c.window.height());
        QCoreApplication::processEvents();
        const QString name =
            QString("%1x%2%3").arg(c.window.width()).arg(c.window.height()).arg(c.scaled ? "" : " fixed");
        EXPECT_DOUBLE_EQ(env.stage.scale(), c.scale) << name.toStdString();
        EXPECT_EQ(QSize(env.stage.stageWidth(), env.stage.stageHeight()), c.stage) << name.toStdString();
        const QImage shot = env.stage.render();
        EXPECT_EQ(shot.size(), c.window) << name.toStdString();
        const int edge = int(100 * c.scale);
        EXPECT_EQ(shot.pixelColor(edge - 2, edge - 2), QColor(Qt::white)) << name.toStdString();
        EXPECT_NE(shot.pixelColor(edge + 2, edge + 2), QColor(Qt::white)) << name.toStdString();
    }
}

TEST(StageRender, TakingTheReferenceAwayGivesTheStageTheWindowsSizeAtOnce) {
    TestStage env;
    env.stage.setScaleReference(QSizeF(1024, 768));
    env.stage.showWindow(1920, 1080);
    QCoreApplication::processEvents();
    std::vector<std::pair<int, int>> resizes;
    env.stage.resizeSgnl.add([&resizes](int width, int height) { resizes.emplace_back(width, height); });
    env.stage.setScaleReference(std::nullopt);
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_DOUBLE_EQ(env.stage.scale(), 1);
}
