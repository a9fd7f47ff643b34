/*
 * Checks how a ContentLoader turns a path into content. A path ending in a picture extension
 * becomes a Bitmap; another name is looked up as an SVG under assets/anim and becomes an
 * AnimatedAsset. load only starts the work: settleLoads lets it finish, and completeSgnl then
 * reports success or failure. Sizes, children and the error line are meaningful only after that,
 * so the tests settle before checking them.
 */
#include "engine/display/ContentLoader.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/Bitmap.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include "support/SignalSpy.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>

namespace {
// Points the install directory at the fixtures, from which the paths given to load are resolved.
// The setting is static, so TearDown resets it for the tests that follow.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR "/fixtures"));
        env.stage.root()->addChild(holder);
    }
    void TearDown() override { Paths::setInstallDir({}); }

    TestStage env{300, 200};
    ContentLoader* holder = new ContentLoader;
};
} // namespace

TEST_F(ContentLoaderTest, PictureCompletesLaterWithItsNaturalSize) {
    SignalSpy<bool> done(holder->completeSgnl);
    holder->load("red_4x3.png");
    EXPECT_EQ(done.count(), 0u) << "never inside the load call";
    env.settleLoads();
    ASSERT_EQ(done.count(), 1u);
    EXPECT_TRUE(std::get<0>(done.last()));
    EXPECT_FALSE(holder->isAnimatedAsset());
    ASSERT_NE(holder->bitmap(), nullptr);
    EXPECT_EQ(holder->content(), holder->bitmap());
    EXPECT_EQ(holder->naturalWidth(), 4);
    EXPECT_EQ(holder->naturalHeight(), 3);
}

TEST_F(ContentLoaderTest, DisplaySizeScalesThePictureSmoothly) {
    // Set before there is any content, so the loader has to keep the size and apply it when the
    // picture arrives.
    holder->setDisplaySize(40, 30);
    holder->load("red_4x3.png");
    env.settleLoads();
    EXPECT_EQ(holder->displayWidth(), 40);
    EXPECT_EQ(holder->naturalWidth(), 4);
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(45, 15), QColor(Qt::black)) << "nothing drawn past the display box";
}

TEST_F(ContentLoaderTest, PictureExtensionIsCaseInsensitive) {
    for (const char* path : {"a.png", "b.PNG", "c.jpg", "d.JpG", "e.jpeg", "f.JPEG"})
        EXPECT_TRUE(ContentLoader::isPicturePath(path)) << path;
    // Only the end of the name decides: "picture.png.svg" ends in .svg, and "jpg" has no dot
    // before it.
    for (const char* path : {"poster_en", "loader2", "picture.png.svg", "x.gif", "jpg"})
        EXPECT_FALSE(ContentLoader::isPicturePath(path)) << path;
}

TEST_F(ContentLoaderTest, LogicalNameLoadsTheAnimatedAssetAtItsViewBoxSize) {
    SignalSpy<bool> done(holder->completeSgnl);
    holder->load("test_panel");
    EXPECT_EQ(done.count(), 0u);
    env.settleLoads();
    ASSERT_EQ(done.count(), 1u);
    EXPECT_TRUE(std::get<0>(done.last()));
    EXPECT_TRUE(holder->isAnimatedAsset());
    EXPECT_EQ(holder->content(), holder->animatedAsset());
    EXPECT_EQ(holder->naturalWidth(), 200);
    EXPECT_EQ(holder->naturalHeight(), 100);
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(100, 80), QColor(Qt::blue)) << "the backdrop at natural size";
    EXPECT_EQ(shot.pixelColor(250, 80), QColor(Qt::black));
}

TEST_F(ContentLoaderTest, AnimatedAssetScalesToTheDisplaySize) {
    holder->load("test_panel");
    env.settleLoads();
    // Here the size comes after the content, the opposite order to the picture test above, and
    // must rescale what is already shown.
    holder->setDisplaySize(100, 50);
    EXPECT_EQ(holder->displayWidth(), 100);
    EXPECT_EQ(holder->naturalWidth(), 200);
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(90, 45), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(110, 45), QColor(Qt::black));
    // The red label at natural (10..40, 60..90) lands at (5..20, 30..45).
    EXPECT_EQ(shot.pixelColor(12, 37), QColor(Qt::red));
}

TEST_F(ContentLoaderTest, FailuresCompleteWithFalseAndLeaveItEmpty) {
    // Covers a missing and an unreadable file of both kinds. Each gets a new loader, so empty
    // content cannot be left over from an earlier case.
    for (const char* path : {"missing.png", "not_a_picture.png", "no_such_asset", "broken"}) {
        ContentLoader loader;
        SignalSpy<bool> done(loader.completeSgnl);
        loader.load(path);
        env.settleLoads();
        ASSERT_EQ(done.count(), 1u) << path;
        EXPECT_FALSE(std::get<0>(done.last())) << path;
        EXPECT_EQ(loader.content(), nullptr) << path;
        EXPECT_EQ(loader.naturalWidth(), 0) << path;
    }
}

TEST_F(ContentLoaderTest, ALaterLoadSupersedesOnePending) {
    SignalSpy<bool> done(holder->completeSgnl);
    holder->load("test_panel");
    // Issued while the panel is still pending. The panel must neither signal completion nor add a
    // child, which is why one signal and one child are expected.
    holder->load("red_4x3.png");
    env.settleLoads();
    ASSERT_EQ(done.count(), 1u);
    EXPECT_FALSE(holder->isAnimatedAsset());
    EXPECT_EQ(holder->naturalWidth(), 4);
    EXPECT_EQ(holder->numChildren(), 1);
}

TEST_F(ContentLoaderTest, DestroyedWhilePendingDropsTheCompletion) {
    auto* doomed = new ContentLoader;
    doomed->load("red_4x3.png");
    // The load is still under way when its loader goes, so its completion has no one left to
    // report to; waiting must still end normally.
    delete doomed;
    EXPECT_TRUE(Loader::waitForAll());
}

TEST_F(ContentLoaderTest, AFailedAssetLoadSaysWhyAfterItsPath) {
    struct Case {
        const char* path;
        const char* line;
    };
    // An asset's line gives the path and then the reason found while reading the SVG, such as the
    // view box text as written.
    const Case cases[] = {
        {"broken", "Error: broken: not XML (Error parsing start element tag at byte 65)"},
        {"not_svg", "Error: not_svg: its root element is <html>, not <svg>"},
        {"flat", "Error: flat: its viewBox \"0 0 0 10\" has no finite positive size"},
        {"missing.png", "Error: missing.png"}, // a picture says no more than its path
    };
    for (const Case& c : cases) {
        ContentLoader loader;
        loader.load(c.path);
        env.settleLoads();
        EXPECT_EQ(loader.errorLine().toStdString(), c.line) << c.path;
    }
    ContentLoader missing;
    missing.load("no_such_asset");
    env.settleLoads();
    // Only the start is compared, up to the opening bracket, so the text inside the brackets may
    // vary.
    EXPECT_TRUE(
        missing.errorLine().startsWith("Error: no_such_asset: cannot read assets/anim/no_such_asset.svg ("))
        << missing.errorLine().toStdString();
}
