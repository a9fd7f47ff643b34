/*
 * Checks how a picture is fitted to the stage, faded and reported when it cannot be read. Loads
 * are finished by ts.settleLoads, so the fitted size and the drawn pixels are read after it, and
 * ts.advance moves the fades. The dark gray picture lets a test tell it from the white background
 * behind it.
 */
#include "curtain/PhotoLoader.h"
#include "LogCapture.h"
#include "TestStage.h"
#include "common/DeviceUtils.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct PhotoLoaderTest : ::testing::Test {
    PhotoLoaderTest() {
        QImage texture(1920, 1080, QImage::Format_RGB32);
        texture.fill(Qt::darkGray);
        texture.save(path, "JPEG");
    }
    // The override is static and would otherwise carry over into later tests.
    ~PhotoLoaderTest() override { DeviceUtils::setMobileOverride(std::nullopt); }

    // Reads path at the time of the call, so a test can point it to another picture first. The
    // stage holds the photo that is returned.
    PhotoLoader* make(PhotoLoader::Fit fit) {
        auto* photo = new PhotoLoader(1024, 768, path, fit);
        ts.stage.root()->addChild(photo);
        return photo;
    }

    TestStage ts;
    // Built from ts, so it must stay declared after it; both are ready when the constructor body
    // saves the picture.
    QString path = ts.documents.filePath("texture.jpg");
};

TEST_F(PhotoLoaderTest, CropCoversTheStageAndCutsTheOverflowEvenly) {
    // Cover takes the larger of the two scales: 1024 / 1920 is about 0.53 and 768 / 1080 about
    // 0.71, so the height fits exactly and the width overflows by about 341, half on each side.
    PhotoLoader* photo = make(PhotoLoader::Fit::Cover);
    ts.settleLoads();
    ContentLoader* loader = photo->loader();
    EXPECT_NEAR(loader->displayWidth(), 1920 * 768 / 1080.0, 1e-9); // about 1365
    EXPECT_DOUBLE_EQ(loader->displayHeight(), 768);
    EXPECT_NEAR(loader->x(), (1024 - 1920 * 768 / 1080.0) / 2, 1e-9); // about -171
    EXPECT_DOUBLE_EQ(loader->y(), 0);
}

// A panel's picture shows whole at any window's shape, and on a phone or tablet too.
TEST_F(PhotoLoaderTest, InsideThePictureShowsWholeBetweenWhiteBandsWhateverTheStagesShape) {
    struct Case {
        QSize stage;
        bool mobile;
        QRectF shown;
    };
    // The picture is 16:9 (1920 x 1080).
    const std::vector<Case> cases{
        {{1024, 768}, false, {0, 96, 1024, 576}},    {{1920, 1080}, false, {0, 0, 1920, 1080}},
        {{2560, 1080}, false, {320, 0, 1920, 1080}}, {{1440, 1200}, false, {0, 195, 1440, 810}},
        {{768, 1024}, true, {0, 296, 768, 432}},
    };
    for (const Case& c : cases) {
        DeviceUtils::setMobileOverride(c.mobile);
        ts.stage.setSize(c.stage.width(), c.stage.height());
        auto* photo = new PhotoLoader(c.stage.width(), c.stage.height(), path, PhotoLoader::Fit::Inside);
        ts.stage.root()->addChild(photo);
        ts.settleLoads();
        const ContentLoader* loader = photo->loader();
        EXPECT_EQ(QRectF(loader->x(), loader->y(), loader->displayWidth(), loader->displayHeight()), c.shown)
            << c.stage.width() << "x" << c.stage.height();
        // Taken off before the next round, so that each stage shape is tried with a single photo.
        delete photo;
    }
    // The last case left the mobile override on.
    DeviceUtils::setMobileOverride(false);
    PhotoLoader* photo = make(PhotoLoader::Fit::Inside);
    ts.settleLoads();
    const QImage shot = ts.stage.render();
    // In the 1024 x 768 box the upper band covers rows 0 to 95, so row 40 is white and row 384
    // lies in the picture.
    EXPECT_EQ(shot.pixelColor(512, 40), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(512, 384), QColor(Qt::white));
}

// The white under a picture that covers the stage is left out only when nothing of it
// could show.
TEST_F(PhotoLoaderTest, WhiteStillShowsThroughAPictureWithTransparentParts) {
    QImage halfClear(1920, 1080, QImage::Format_ARGB32);
    halfClear.fill(Qt::darkGray);
    for (int y = 0; y < halfClear.height(); ++y)
        for (int x = 0; x < halfClear.width() / 2; ++x)
            halfClear.setPixelColor(x, y, Qt::transparent);
    // PNG because JPEG keeps no transparency; path is changed before make reads it.
    path = ts.documents.filePath("half-clear.png");
    ASSERT_TRUE(halfClear.save(path, "PNG"));
    make(PhotoLoader::Fit::Cover);
    ts.settleLoads();
    const QImage shot = ts.stage.render();
    // The picture is centred, so the edge of its clear left half falls at x = 512: 200 lies in the
    // clear part and 800 in the gray one.
    EXPECT_EQ(shot.pixelColor(200, 384), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(800, 384), QColor(Qt::darkGray));
}

TEST_F(PhotoLoaderTest, AShowCancelsAPendingHideAndItsCallback) {
    PhotoLoader* photo = make(PhotoLoader::Fit::Cover);
    int shown = 0;
    int hidden = 0;
    photo->onShowStart = [&] {
        ++shown;
    };
    photo->onHideComplete = [&] {
        ++hidden;
    };
    // A fade of 2 s that starts after a delay of 1 s.
    photo->hide(2, 1);
    // Still within the delay, so the opacity has not moved.
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(photo->opacity(), 1);
    photo->show(1);
    // The callback runs within show itself, before the clock moves.
    EXPECT_EQ(shown, 1);
    // This reaches 3.5 s, past the 3 s at which the hide would have ended and called back.
    ts.advance(3);
    EXPECT_EQ(hidden, 0);
    EXPECT_DOUBLE_EQ(photo->opacity(), 1);
}

TEST_F(PhotoLoaderTest, FadesAreLinearAndTellTheirEnds) {
    PhotoLoader* photo = make(PhotoLoader::Fit::Cover);
    int hidden = 0;
    photo->onHideComplete = [&] {
        ++hidden;
    };
    photo->hide(2);
    ts.advance(0.5);
    // A quarter of the 2 s has passed, so a quarter of the opacity is gone.
    EXPECT_NEAR(photo->opacity(), 0.75, 1e-9);
    ts.advance(1.5);
    EXPECT_EQ(hidden, 1);
    // The third argument is the opacity to reach: half way from 0 to 0.5 gives 0.25.
    photo->show(1, 0, 0.5);
    ts.advance(0.5);
    EXPECT_NEAR(photo->opacity(), 0.25, 1e-9);
}

TEST_F(PhotoLoaderTest, AResizeBeforeThePictureArrivesIsAppliedOnArrival) {
    PhotoLoader* photo = make(PhotoLoader::Fit::Cover);
    // 1920 x 1080 has the picture's own shape, so nothing overflows and x is 0.
    photo->onResize(1920, 1080);
    // Confirms that the resize came while the load was still pending.
    EXPECT_EQ(photo->loader()->content(), nullptr);
    ts.settleLoads();
    EXPECT_DOUBLE_EQ(photo->loader()->displayWidth(), 1920);
    EXPECT_DOUBLE_EQ(photo->loader()->x(), 0);
}

TEST_F(PhotoLoaderTest, AMissingPictureIsLoggedAndLeavesTheBackgroundWhite) {
    LogCapture log;
    auto* photo = new PhotoLoader(1024, 768, ts.documents.filePath("none.jpg"));
    ts.stage.root()->addChild(photo);
    bool arrived = false;
    // Called for a picture that arrived, not for a failed load.
    photo->onLoadComplete = [&](ContentLoader*) {
        arrived = true;
    };
    ts.settleLoads();
    EXPECT_TRUE(log.contains("Error: " + ts.documents.filePath("none.jpg")));
    EXPECT_FALSE(arrived);
    EXPECT_EQ(ts.stage.render().pixelColor(512, 384), QColor(Qt::white));
}

TEST_F(PhotoLoaderTest, AnAnimatedAssetItCannotReadIsLoggedWithItsPathAndWhy) {
    QTemporaryDir install;
    QDir(install.path()).mkpath("assets/anim");
    QFile file(install.filePath("assets/anim/poster_en.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed XML with the wrong root element, so the refusal comes from the root and not from
    // a parse error.
    file.write("<html xmlns='http://www.w3.org/1999/xhtml'/>");
    file.close();
    // Set before the loader is made, because the bare name poster_en is looked up as
    // assets/anim/poster_en.svg under this directory.
    Paths::setInstallDir(install.path());
    LogCapture log;
    ts.stage.root()->addChild(new PhotoLoader(1024, 768, "poster_en"));
    ts.settleLoads();
    // The directory is a static setting, and the temporary one is deleted when the test ends.
    Paths::setInstallDir({});
    EXPECT_TRUE(log.contains("Error: poster_en: its root element is <html>, not <svg>"))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(ts.stage.render().pixelColor(512, 384), QColor(Qt::white));
}
