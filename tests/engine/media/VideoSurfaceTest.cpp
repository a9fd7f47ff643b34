/*
 * Renders a stage and reads single pixels to tell whether a surface shows its player's picture.
 * The backdrop is sampled before the surface is added, so it stands for nothing drawn.
 */
#include "engine/media/VideoSurface.h"
#include "engine/media/FakeMediaPlayer.h"

#include "TestStage.h"

#include <gtest/gtest.h>

TEST(VideoSurfaceTest, ShowsTheAttachedPlayersPictureScaledToItsSize) {
    TestStage test(200, 100);
    FakeMediaPlayer player;
    const QColor backdrop = test.stage.render().pixelColor(100, 50);
    auto* surface = new VideoSurface;
    test.stage.root()->addChild(surface);
    surface->setSize(200, 100);
    surface->attach(&player);
    EXPECT_EQ(test.stage.render().pixelColor(100, 50), backdrop) << "no picture yet";

    player.load(MediaSource::progressive("clip.mp4"));
    player.finishLoad(3, 16, 9);
    // The picture is only 16 by 9, so this pixel is covered only when it is scaled up.
    EXPECT_EQ(test.stage.render().pixelColor(190, 90), QColor(Qt::darkGray));
    surface->detach();
    EXPECT_EQ(test.stage.render().pixelColor(190, 90), backdrop) << "a detached surface draws nothing";
}
