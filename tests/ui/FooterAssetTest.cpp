/*
 * Checks how a footer picture is fitted into its box, when its callback runs, and what is left
 * when loading fails. Each test puts a FooterAsset on a TestStage, and most draw their picture
 * into the stage's documents folder first. Loading finishes only in settleLoads, so whatever a
 * test does before that call happens to an asset without content. The last two tests capture the
 * log to see how failures are reported.
 */
#include "ui/FooterAsset.h"
#include "LogCapture.h"
#include "ScenePointer.h"
#include "TestStage.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct FooterAssetTest : ::testing::Test {
    // A picture of the given size in the test's folder, under `name`.
    QString picture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = ts.documents.filePath(name);
        // A name such as about/right.png needs its folder made first, since saving an image does
        // not create one.
        QDir().mkpath(QFileInfo(path).path());
        image.save(path, "PNG");
        return path;
    }
    FooterAsset* make(const QString& path, double boxWidth, double boxHeight) {
        auto* asset = new FooterAsset(path, boxWidth, boxHeight);
        ts.stage.root()->addChild(asset);
        return asset;
    }

    TestStage ts;
};

TEST_F(FooterAssetTest, FitsAsThePathAndTheBoxSay) {
    struct Case {
        QString name;
        int width, height;
        double boxWidth, boxHeight;
        double shownWidth, shownHeight;
    };
    // With the aspect kept, the box's height is ignored: 400 x 2000 at width 512 gives 512 * 2000
    // / 400 = 2560, not 600. A box side of 0 leaves the picture's own size on that side, here 20.
    const Case cases[] = {
        {"button.png", 30, 20, 15, 11, 15, 11},              // stretched
        {"about/right.png", 400, 2000, 512, 600, 512, 2560}, // aspect kept, height from the width
        {"wide.png", 30, 20, 200, 0, 200, 20},               // one side only
        {"mini-timeline.png", 400, 20, 800, 10, 800, 40},
    };
    for (const Case& c : cases) {
        FooterAsset* asset = make(picture(c.name, c.width, c.height), c.boxWidth, c.boxHeight);
        ts.settleLoads();
        EXPECT_DOUBLE_EQ(asset->contentWidth(), c.shownWidth) << c.name.toStdString();
        EXPECT_DOUBLE_EQ(asset->contentHeight(), c.shownHeight) << c.name.toStdString();
        EXPECT_DOUBLE_EQ(asset->loader()->displayWidth(), c.shownWidth);
    }
}

TEST_F(FooterAssetTest, AResizeBeforeArrivalOnlyRemembersTheBox) {
    FooterAsset* asset = make(picture("b.png", 30, 20), 15, 11);
    int called = 0;
    asset->callback = [&] {
        ++called;
    };
    // The new box replaces the one from the constructor, so the picture arrives at 60 x 40 and
    // never at 15 x 11.
    asset->onResize(60, 40);
    EXPECT_DOUBLE_EQ(asset->contentWidth(), 0);
    ts.settleLoads();
    EXPECT_DOUBLE_EQ(asset->contentWidth(), 60);
    EXPECT_DOUBLE_EQ(asset->contentHeight(), 40);
    EXPECT_EQ(called, 1);
    asset->onResize(30, 20);
    // The callback marks the arrival alone; a later resize does not run it again.
    EXPECT_EQ(called, 1);
}

TEST_F(FooterAssetTest, AMissingPictureIsLoggedYetTheBoxStillTakesClicks) {
    LogCapture log;
    const QString path = ts.documents.filePath("missing.png");
    FooterAsset* asset = make(path, 40, 30);
    asset->setPos(100, 100);
    int called = 0;
    asset->callback = [&] {
        ++called;
    };
    int clicks = 0;
    asset->eventSgnl.add([&](DisplayEvent& event) { clicks += event.type == DisplayEvent::CLICK; });
    ts.settleLoads();
    EXPECT_TRUE(log.contains("Error: " + path));
    EXPECT_EQ(called, 0);
    // The point lies 20 and 15 pixels inside the 40 x 30 box placed at (100, 100).
    ScenePointer(*ts.stage.scene()).click({120, 115});
    EXPECT_EQ(clicks, 1);
}

TEST_F(FooterAssetTest, AnAssetItRefusesIsLoggedWithItsPathAndWhy) {
    QTemporaryDir install;
    // The asset is asked for by the bare name "nested", which is looked up as
    // assets/anim/nested.svg under the install folder.
    QDir(install.path()).mkpath("assets/anim");
    QFile file(install.filePath("assets/anim/nested.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300 nested groups go past the limit of 256 while the file stays well-formed, so the depth
    // alone is the reason for the refusal.
    file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>" +
               QByteArray("<g>").repeated(300) + QByteArray("</g>").repeated(300) + "</svg>");
    file.close();
    Paths::setInstallDir(install.path());
    LogCapture log;
    FooterAsset* asset = make("nested", 40, 30);
    ts.settleLoads();
    // The install folder is global, so it is put back before the temporary folder disappears. The
    // ASSERT above comes before it is set and can return early without leaving it changed.
    Paths::setInstallDir({});
    EXPECT_TRUE(log.contains("Error: nested: it nests elements deeper than 256 levels"))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(asset->loader()->content(), nullptr);
}
