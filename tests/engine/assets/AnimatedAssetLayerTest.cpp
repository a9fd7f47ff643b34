#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetDrawing.h"
#include "support/ScenePointer.h"
#include "support/TestStage.h"

#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A button as the shipped assets draw one: its outline, its hover fill, then its label
// (a bar here, so that its pixels have one colour), which the fill must leave readable.
const QByteArray BUTTON = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
    <rect width="100" height="100" fill="#ffffff"/>
    <g id="button" data-notify="go">
      <rect x="10" y="30" width="80" height="40" fill="none" stroke="#000000" stroke-width="2"/>
      <rect id="hover" data-role="hover" x="10" y="30" width="80" height="40" fill="#ff8000"/>
      <rect x="30" y="45" width="40" height="10" fill="#0000ff"/>
    </g>
</svg>)";
} // namespace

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

namespace {
// The button drawn on `env`: its label above its outline, and above its hover fill once
// the pointer is over it.
void expectTheLabelAboveTheHoverFill(TestStage& env) {
    ScenePointer pointer{*env.stage.scene()};
    QImage shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor("#0000ff"));
    EXPECT_EQ(shot.pixelColor(20, 40), QColor("#ffffff"));
    EXPECT_EQ(shot.pixelColor(10, 50), QColor("#000000"));
    pointer.moveTo({20, 40});
    env.advance(0.2);
    shot = env.stage.render();
    EXPECT_EQ(shot.pixelColor(20, 40), QColor("#ff8000")) << "the hover fill is shown";
    EXPECT_EQ(shot.pixelColor(50, 50), QColor("#0000ff")) << "the label is drawn over it";
    EXPECT_EQ(shot.pixelColor(35, 47), QColor("#0000ff"));
}
} // namespace

// What a part draws after a part it encloses stays above it, as for the background.
TEST(AnimatedAssetLayers, AButtonsLabelStaysAboveItsHoverFill) {
    TestStage env{100, 100};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDocument(BUTTON));
    expectTheLabelAboveTheHoverFill(env);
}

// As the loaders make an asset's drawing: on a worker, its renderers then handed to the
// main thread, which builds the same asset from it as from the document.
TEST(AnimatedAssetLayers, ADrawingMadeOnAWorkerDrawsAndRollsOverAsTheDocumentSetHere) {
    TestStage env{100, 100};
    QThread* main = QThread::currentThread();
    auto drawing = std::async(std::launch::async, [main] {
                       return std::make_unique<AnimatedAssetDrawing>(BUTTON, QStringList{},
                                                                     AnimatedAsset::pictureFolder(), main);
                   }).get();
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDrawing(*drawing));
    EXPECT_EQ(asset->interactiveIds(), QStringList({"button", "hover"}));
    expectTheLabelAboveTheHoverFill(env);
}

// The label's layer belongs to the button: it takes none of its clicks and goes with it.
TEST(AnimatedAssetLayers, APartsLayersTakeNoClicksAndHideWithIt) {
    TestStage env{100, 100};
    ScenePointer pointer{*env.stage.scene()};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDocument(BUTTON));
    int notices = 0;
    asset->eventSgnl.add([&](DisplayEvent& event) { notices += event.type == "go"; });
    pointer.click({50, 50});
    EXPECT_EQ(notices, 1) << "a click on the label is the button's";
    asset->elementById("button")->setVisible(false);
    EXPECT_EQ(env.stage.render().pixelColor(50, 50), QColor("#ffffff"));
    pointer.click({50, 50});
    EXPECT_EQ(notices, 1);
}
