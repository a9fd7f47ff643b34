#include "engine/assets/AnimatedAsset.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>

// What a document draws after a part stays above it, as SVG's drawing order says.
TEST(AnimatedAssetLayers, BackgroundDrawnAfterAPartStaysAboveIt) {
    TestStage env{100, 100};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDocument(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <rect width="100" height="100" fill="#ffffff"/>
        <g id="zone" data-role="hover-zone"><rect width="100" height="100" fill="#0000ff"/></g>
        <rect x="10" y="10" width="20" height="20" fill="#ff0000"/>
        <rect id="button" data-notify="go" x="60" y="60" width="20" height="20" fill="#00ff00"/>
        <rect x="65" y="65" width="10" height="10" fill="#000000"/>
    </svg>)"));
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor("#0000ff"));
    EXPECT_EQ(shot.pixelColor(20, 20), QColor("#ff0000"));
    EXPECT_EQ(shot.pixelColor(62, 62), QColor("#00ff00"));
    EXPECT_EQ(shot.pixelColor(70, 70), QColor("#000000"));
}

// A layer draws with what a group above a part defines, wherever the layer stands.
TEST(AnimatedAssetLayers, DefinitionsOfAGroupAroundAPartServeTheLaterBackground) {
    TestStage env{100, 100};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDocument(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <g>
          <defs><linearGradient id="paint"><stop offset="0" stop-color="#ff0000"/>
            <stop offset="1" stop-color="#ff0000"/></linearGradient></defs>
          <rect id="button" data-notify="go" width="50" height="50" fill="#00ff00"/>
        </g>
        <rect x="25" y="25" width="50" height="50" fill="url(#paint)"/>
    </svg>)svg"));
    const QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor("#00ff00"));
    EXPECT_EQ(shot.pixelColor(40, 40), QColor("#ff0000")) << "the background above the button";
    EXPECT_EQ(shot.pixelColor(70, 70), QColor("#ff0000"));
}
