/*
 * Drives an AnimatedAsset through simulated pointer input and stage time, and checks what it
 * sends, shows and draws. Most tests share a fixture that loads one SVG panel into an asset two
 * sprites below the stage root, so that notifications have a path to bubble along. A pointer
 * action reaches a part, the asset turns it into a DisplayEvent, and listeners on the outer
 * sprites record it. Fades and spins move only when the test advances the stage, so their values
 * can be checked at chosen moments. Colours in rendered images tell which layer is on top.
 */
#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetPart.h"

#include "support/BrowserStandIn.h"
#include "support/LogCapture.h"
#include "support/ScenePointer.h"
#include "support/SignalSpy.h"
#include "support/TestStage.h"

#include <QCursor>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Reads a test SVG whole. A file that cannot be opened gives empty bytes, which setDocument
// refuses, so a missing panel stops SetUp at its assertion.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QEL_TEST_DIR "/fixtures/assets/anim/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Builds the chain root, outer, inner, asset before each test. The pointer is constructed from the
// scene inside env, so env has to be declared before it.
class AnimatedAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.stage.root()->addChild(outer);
        outer->addChild(inner);
        inner->addChild(asset);
        ASSERT_TRUE(asset->setDocument(fixture("test_panel.svg")));
    }

    // Not a plain lookup: an element that is not yet a part, such as "label", is made one when it
    // is first asked for.
    Sprite* part(const char* id) { return asset->elementById(id); }

    TestStage env{300, 200};
    ScenePointer pointer{*env.stage.scene()};
    Sprite* outer = new Sprite;
    Sprite* inner = new Sprite;
    AnimatedAsset* asset = new AnimatedAsset;
};
} // namespace

TEST_F(AnimatedAssetTest, NaturalSizeIsTheViewBoxNotTheWidthAttribute) {
    EXPECT_EQ(asset->naturalWidth(), 200);
    EXPECT_EQ(asset->naturalHeight(), 100);
    // The elements with behaviour of their own. "label" and "group" exist in the panel too, but
    // are missing here because they become parts only on request.
    EXPECT_EQ(asset->interactiveIds(),
              (QStringList{"start", "startHover", "site", "zone", "zoneHover", "wheel", "groupButton"}));
}

TEST_F(AnimatedAssetTest, ButtonSendsItsBubblingNotificationWithCamelCasedData) {
    SignalSpy<DisplayEvent&> seen(outer->eventSgnl);
    pointer.click({30, 20});
    std::vector<DisplayEvent> notices;
    // The click itself bubbles to outer as well, so it is filtered out and the notification is
    // counted alone.
    for (const auto& [event] : seen.calls())
        if (event.type != DisplayEvent::CLICK)
            notices.push_back(event);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "start_section");
    // The target is the asset, not the button inside it nor the sprite that is listening.
    EXPECT_EQ(notices[0].target, asset);
    EXPECT_EQ(notices[0].data, (QVariantMap{{"sectionId", "8-1"}, {"kind", "full"}}));
}

TEST_F(AnimatedAssetTest, AListenerOnTheWayStopsTheNotification) {
    int innerSaw = 0;
    inner->eventSgnl.add([&](DisplayEvent& event) {
        if (event.type == "start_section") {
            ++innerSaw;
            // inner lies between the asset and outer, so stopping here must keep the event from
            // outer.
            event.stopPropagation();
        }
    });
    int outerSaw = 0;
    outer->eventSgnl.add([&](DisplayEvent& event) { outerSaw += event.type == "start_section"; });
    pointer.click({30, 20});
    EXPECT_EQ(innerSaw, 1);
    EXPECT_EQ(outerSaw, 0);
}

TEST_F(AnimatedAssetTest, OnlyAPressAndReleaseOnTheButtonIsAClick) {
    int notices = 0;
    outer->eventSgnl.add([&](DisplayEvent& event) { notices += event.type == "start_section"; });
    // Each half of a click is tried alone: pressed on the button and released on the backdrop,
    // then the other way round.
    pointer.press({30, 20});
    pointer.release({100, 80});
    pointer.press({100, 80});
    pointer.release({30, 20});
    pointer.click({100, 80}); // the backdrop takes no clicks
    EXPECT_EQ(notices, 0);
    pointer.click({30, 20});
    EXPECT_EQ(notices, 1);
}

TEST_F(AnimatedAssetTest, HitAreasFollowTheDisplaySize) {
    // Half the natural 200 x 100, so a stage point is doubled to find the natural one: (15, 10)
    // below lands on (30, 20), inside the button.
    asset->setDisplaySize(100, 50);
    int notices = 0;
    outer->eventSgnl.add([&](DisplayEvent& event) { notices += event.type == "start_section"; });
    pointer.click({30, 20}); // natural (60, 40): outside the button now
    EXPECT_EQ(notices, 0);
    pointer.click({15, 10});
    EXPECT_EQ(notices, 1);
}

TEST_F(AnimatedAssetTest, ButtonsAndLinksShowTheHandCursor) {
    for (const char* id : {"start", "site"}) {
        ASSERT_TRUE(part(id)->hasCursor()) << id;
        EXPECT_EQ(part(id)->cursor().shape(), Qt::PointingHandCursor) << id;
    }
    // A hover zone and a spinner react or move but take no click, so they leave the cursor alone.
    EXPECT_FALSE(part("zone")->hasCursor());
    EXPECT_FALSE(part("wheel")->hasCursor());
}

TEST_F(AnimatedAssetTest, LinkOpensItsAddressInTheBrowser) {
    BrowserStandIn browser;
    pointer.click({80, 20});
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://example.org/about")}));
}

TEST_F(AnimatedAssetTest, HoverLayersFadeInOverTheirParentAndOutWhenItLeaves) {
    struct Case {
        const char* layer;
        QPointF over;
    };
    // The second case starts with the pointer where the first one left it, on the backdrop at
    // (100, 80), so neither layer is shown at that point.
    for (const Case& c : {Case{"startHover", {30, 20}}, Case{"zoneHover", {130, 20}}}) {
        Sprite* layer = part(c.layer);
        EXPECT_FALSE(layer->isVisible()) << c.layer;
        pointer.moveTo(c.over);
        env.advance(0.1);
        EXPECT_TRUE(layer->isVisible()) << c.layer;
        // Half-way through the 0.2 second fade only the open range is checked, which leaves the
        // curve of the fade free.
        EXPECT_GT(layer->opacity(), 0.0) << c.layer;
        EXPECT_LT(layer->opacity(), 1.0) << c.layer;
        env.advance(0.1);
        EXPECT_DOUBLE_EQ(layer->opacity(), 1.0) << c.layer;
        pointer.moveTo({100, 80});
        env.advance(0.1);
        EXPECT_TRUE(layer->isVisible()) << c.layer << " fades out, not cut";
        env.advance(0.1);
        EXPECT_DOUBLE_EQ(layer->opacity(), 0.0) << c.layer;
        // A fully faded layer must also be hidden, not just transparent.
        EXPECT_FALSE(layer->isVisible()) << c.layer;
    }
}

TEST_F(AnimatedAssetTest, HoverLayerIsDrawnOnlyWhileShown) {
    EXPECT_EQ(env.stage.render().pixelColor(30, 20), QColor(Qt::green));
    pointer.moveTo({30, 20});
    env.advance(0.2);
    // White is the hover layer's colour, covering the green button once the fade is complete.
    EXPECT_EQ(env.stage.render().pixelColor(30, 20), QColor(Qt::white));
}

TEST_F(AnimatedAssetTest, SpinningPartTurnsAtItsRateAroundItsCentre) {
    Sprite* wheel = part("wheel");
    // The part turns about this point; with the default origin of (0, 0) it would swing around the
    // corner of the panel.
    EXPECT_EQ(wheel->transformOriginPoint(), QPointF(170, 70));
    env.advance(0.5);
    // 45 degrees in half a second is 90 a second. After 5 seconds that makes 450, which is kept
    // below a full turn as 450 - 360 = 90.
    EXPECT_NEAR(wheel->rotation(), 45, 1e-9);
    env.advance(4.5);
    EXPECT_NEAR(wheel->rotation(), 90, 1e-9) << "450 degrees is a turn and a quarter";
}

TEST_F(AnimatedAssetTest, ElementByIdGivesAPartOwnersCanHide) {
    EXPECT_EQ(part("nothing_here"), nullptr);
    EXPECT_EQ(env.stage.render().pixelColor(25, 75), QColor(Qt::red));
    Sprite* label = part("label");
    ASSERT_NE(label, nullptr);
    // Asking again must give the same sprite, or an owner's earlier changes to it would be lost.
    EXPECT_EQ(part("label"), label);
    label->setVisible(false);
    // With the red label hidden, the blue backdrop drawn beneath it shows through.
    EXPECT_EQ(env.stage.render().pixelColor(25, 75), QColor(Qt::blue));
    EXPECT_EQ(env.stage.render().pixelColor(30, 20), QColor(Qt::green)) << "other parts are kept";
}

TEST_F(AnimatedAssetTest, APartPromotedAroundAButtonKeepsTheButtonWorking) {
    int notices = 0;
    outer->eventSgnl.add([&](DisplayEvent& event) { notices += event.type == "group_click"; });
    Sprite* group = part("group");
    ASSERT_NE(group, nullptr);
    // groupButton was a part before its group became one, so it has to be moved under the new part
    // and still notify.
    EXPECT_TRUE(group->isAncestorOf(part("groupButton")));
    pointer.click({80, 75});
    EXPECT_EQ(notices, 1);
    group->setVisible(false);
    EXPECT_EQ(env.stage.render().pixelColor(80, 75), QColor(Qt::blue));
    pointer.click({80, 75});
    EXPECT_EQ(notices, 1) << "a hidden button takes no clicks";
}

TEST(AnimatedAssetIds, BehaviourWithoutIdIsLoggedAndInert) {
    TestStage env;
    LogCapture log;
    AnimatedAsset asset;
    ASSERT_TRUE(asset.setDocument(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <rect data-notify="lost" width="5" height="5"/><circle data-spin="90" r="2"/></svg>)"));
    // Missing ids do not make the document fail: it loads, and only the behaviour is dropped.
    EXPECT_TRUE(asset.interactiveIds().isEmpty());
    EXPECT_TRUE(log.containsInOrder({"animated asset: <rect> with data- behaviour but no id is ignored",
                                     "animated asset: <circle> with data- behaviour but no id is ignored"}));
}

TEST_F(AnimatedAssetTest, OnlyBackgroundLayersThatDrawAreKept) {
    // The backdrop before the first part, the label between the spinner and the group's
    // button; nothing is drawn between the other top-level parts.
    const QList<QGraphicsItem*> canvas = asset->childItems().front()->childItems();
    // The asset's first child holds the parts and the background layers side by side. The cast
    // relies on both being AnimatedAssetPart; a layer is told apart by its empty element id.
    const auto layers = std::count_if(canvas.begin(), canvas.end(), [](QGraphicsItem* item) {
        return static_cast<AnimatedAssetPart*>(item)->elementId().isEmpty();
    });
    EXPECT_EQ(layers, 2);
    // Five of the seven interactive parts are at the top: the two hover layers sit inside their
    // parents. Promoting "label" or "group" first would change these counts.
    EXPECT_EQ(canvas.size(), 2 + 5);
}

TEST_F(AnimatedAssetTest, DocumentsThatAreNotSvgLeaveItEmpty) {
    for (const QByteArray& bad : {fixture("broken.svg"), QByteArray("plain text"), QByteArray(),
                                  QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>")}) {
        AnimatedAsset empty;
        EXPECT_FALSE(empty.setDocument(bad)) << bad.constData();
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_EQ(empty.naturalWidth(), 0);
    }
}

TEST(AnimatedAssetPointerAreas, AButtonTakesThePointerOverWhatItDrawsNotOverTheLabelItReveals) {
    // Two marks side by side; each one's label, shown on roll over, reaches over the other.
    const QByteArray svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 40" width="200" height="40">
  <g id="first" data-notify="go" data-section-id="a">
    <rect x="10" y="0" width="20" height="40" fill="#FFFFFF" opacity="0.001"/>
    <g id="first-over" data-role="hover"><rect x="10" y="0" width="120" height="12" fill="#000000"/></g>
  </g>
  <g id="second" data-notify="go" data-section-id="b">
    <rect x="60" y="0" width="20" height="40" fill="#FFFFFF" opacity="0.001"/>
    <g id="second-over" data-role="hover"><rect x="60" y="0" width="120" height="12" fill="#000000"/></g>
  </g>
</svg>)";
    TestStage env{200, 40};
    auto* asset = new AnimatedAsset;
    env.stage.root()->addChild(asset);
    ASSERT_TRUE(asset->setDocument(svg));
    ScenePointer pointer{*env.stage.scene()};
    QStringList opened;
    asset->eventSgnl.add([&](DisplayEvent& event) {
        if (event.type == "go")
            opened << event.data.value("sectionId").toString();
    });
    pointer.moveTo({20, 20});
    // Longer than the fade, so the first label is fully shown and covers x 10 to 130, the second
    // mark included.
    env.advance(1);
    pointer.moveTo({70, 6}); // under the first one's label, on the second mark
    env.advance(1);
    pointer.click({70, 6});
    pointer.click({20, 30});
    // x 150 is past the first label's end at 130 and inside the second's, which reaches 180, so a
    // click here must add nothing to the list.
    pointer.click({150, 6}); // only ever under a label
    EXPECT_EQ(opened, (QStringList{"b", "a"}));
}
