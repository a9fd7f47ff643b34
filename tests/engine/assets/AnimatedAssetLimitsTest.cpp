/*
 * Checks the limits on what an AnimatedAsset accepts: the number of parts, the depth of nesting
 * and the size of the view box. SVG text made in memory goes to setDocument, which is judged by
 * its return value, the reason it writes and the state it leaves. At the part limit the asset must
 * still work, so clicks at computed positions are matched with the notifications that come back.
 * Beyond a limit the document is refused and the asset stays empty.
 */
#include "engine/assets/AnimatedAsset.h"

#include "GeneratedAssets.h"
#include "support/LogCapture.h"
#include "support/ScenePointer.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>

using GeneratedAssets::buttons;

TEST(AnimatedAssetLimits, AThousandButtonsBuildAndEachSendsItsOwnNotification) {
    // 1000 buttons at 40 to a row fill 25 rows of 10 x 10 cells, which is just this 400 x 250
    // stage.
    TestStage env{400, 250};
    auto* holder = new Sprite;
    env.stage.root()->addChild(holder);
    auto* asset = new AnimatedAsset;
    holder->addChild(asset);
    ASSERT_TRUE(asset->setDocument(buttons(AnimatedAssetDocument::MAX_PARTS)));
    EXPECT_EQ(asset->interactiveIds().size(), AnimatedAssetDocument::MAX_PARTS);
    QStringList pressed;
    // Listening on the parent means a press counts here only once it has bubbled out of the asset.
    holder->eventSgnl.add([&](DisplayEvent& event) {
        if (event.type == "press")
            pressed << event.data.value("index").toString();
    });
    ScenePointer pointer(*env.stage.scene());
    QStringList expected;
    for (int i = 0; i < AnimatedAssetDocument::MAX_PARTS; ++i) {
        // Aims at the middle of the 8 x 8 square in cell i: button 45 is in column 5 of row 1, so
        // its click goes to (54, 14).
        pointer.click({i % 40 * 10 + 4.0, i / 40 * 10 + 4.0});
        expected << QString::number(i);
    }
    EXPECT_EQ(pressed, expected);
}

// The old way of cutting an asset apart took minutes from a few thousand parts on; a
// hundred thousand would not finish before CTest's timeout.
TEST(AnimatedAssetLimits, OverALimitTheAssetIsRefusedAndSaysWhy) {
    struct Case {
        const char* name;
        QByteArray svg;
        const char* reason;
    };
    // The expected texts spell out 1000 and 256, so changing a limit means changing them too.
    const Case cases[] = {
        {"one part too many", buttons(AnimatedAssetDocument::MAX_PARTS + 1), "it has more than 1000 parts"},
        {"a hundred thousand parts", buttons(100000), "it has more than 1000 parts"},
        {"a hundred thousand levels", GeneratedAssets::nested(100000),
         "it nests elements deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        AnimatedAsset asset;
        QString reason;
        EXPECT_FALSE(asset.setDocument(c.svg, &reason)) << c.name;
        EXPECT_EQ(reason.toStdString(), c.reason) << c.name;
        EXPECT_TRUE(asset.isEmpty()) << c.name;
        EXPECT_TRUE(asset.interactiveIds().isEmpty()) << c.name;
        EXPECT_EQ(asset.naturalWidth(), 0) << c.name;
    }
}

TEST(AnimatedAssetLimits, OnlyAViewBoxOfFinitePositiveSizeIsDrawn) {
    struct Case {
        const char* root;
        std::string reason; // "" when it is drawn
    };
    // 1e400 is beyond the range of a double, unlike the plain zero, negative and nan cases. The
    // last row has no viewBox and takes its size from width and height.
    const Case cases[] = {
        {"viewBox='0 0 0 10'", "its viewBox \"0 0 0 10\" has no finite positive size"},
        {"viewBox='0 0 nan 10'", "its viewBox \"0 0 nan 10\" has no finite positive size"},
        {"viewBox='0 0 inf 10'", "its viewBox \"0 0 inf 10\" has no finite positive size"},
        {"viewBox='0 0 1e400 10'", "its viewBox \"0 0 1e400 10\" has no finite positive size"},
        {"viewBox='0 0 -5 10'", "its viewBox \"0 0 -5 10\" has no finite positive size"},
        {"viewBox='0 0 20 10'", ""},
        {"width='20' height='10'", ""},
    };
    for (const Case& c : cases) {
        AnimatedAsset asset;
        QString reason;
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' ") + c.root +
                               "><rect id='b' data-notify='go' width='5' height='5'/></svg>";
        EXPECT_EQ(asset.setDocument(svg, &reason), c.reason.empty()) << c.root;
        // The reason stays empty on success, so one comparison serves both outcomes.
        EXPECT_EQ(reason.toStdString(), c.reason) << c.root;
        EXPECT_EQ(asset.naturalWidth(), c.reason.empty() ? 20 : 0) << c.root;
        EXPECT_EQ(asset.naturalHeight(), c.reason.empty() ? 10 : 0) << c.root;
    }
    AnimatedAsset sizeless;
    QString reason;
    EXPECT_FALSE(sizeless.setDocument("<svg xmlns='http://www.w3.org/2000/svg'/>", &reason));
    EXPECT_EQ(reason.toStdString(), "Qt SVG reads no finite positive size in it (0 x 0)");
}

TEST(AnimatedAssetLimits, AnElementPastThePartLimitIsNotMadeAPart) {
    TestStage env{400, 250};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    // The plain rectangle has an id but no behaviour, so the document loads with exactly MAX_PARTS
    // parts, and asking for it by id would need one more.
    ASSERT_TRUE(asset->setDocument(buttons(AnimatedAssetDocument::MAX_PARTS, "<rect id='plain'/>")));
    LogCapture log;
    EXPECT_EQ(asset->elementById("plain"), nullptr);
    EXPECT_TRUE(log.contains("animated asset: plain cannot be made a part: it has more than 1000 parts"));
    ASSERT_NE(asset->elementById("b999"), nullptr) << "the parts it has are kept";
    int presses = 0;
    asset->eventSgnl.add([&](DisplayEvent& event) { presses += event.type == "press"; });
    // The cell of b999 is column 39 of row 24, hence (390 + 4, 240 + 4).
    ScenePointer(*env.stage.scene()).click({394, 244});
    EXPECT_EQ(presses, 1);
}
