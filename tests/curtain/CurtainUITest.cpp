/*
 * Checks what the curtain does apart from its exact fade times: letting clicks through, emptying,
 * coping with broken photos, laying out again on a resize, deleting old elements and working
 * without a screen. Each test hands a section to showElements, lets photo loads settle, steps the
 * manual clock and then looks at the current element. Views are replaced as the sequence moves on,
 * so a pointer to one holds only until the next element comes.
 */
#include "CurtainFixture.h"

#include "curtain/DINTextField.h"
#include "curtain/PhotoUI.h"
#include "curtain/TextUI.h"
#include "engine/display/Bitmap.h"

#include "support/LogCapture.h"
#include "support/ScenePointer.h"

#include <QPainterPath>
#include <QPointer>

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CurtainUITest : public CurtainFixture {};
} // namespace

TEST_F(CurtainUITest, ClicksGoThroughTheCurtainAndEveryKindOfElementToTheScreenBelow) {
    auto* below = new Sprite;
    QPainterPath wholeStage;
    wholeStage.addRect(0, 0, 1024, 768);
    // An empty sprite has nothing to hit, so it gets the whole stage as its area. It is added
    // before the curtain and so lies beneath it.
    below->setHitArea(wholeStage);
    ts.stage.root()->addChild(below);
    int clicks = 0;
    below->eventSgnl.add([&](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            ++clicks;
    });
    CurtainUI* curtain = addCurtain();
    EXPECT_FALSE(curtain->mouseEnabled());
    EXPECT_FALSE(curtain->mouseChildren());
    ScenePointer pointer(*ts.stage.scene());
    const std::shared_ptr<ElementVO> elements[] = {photo("p", 0, 0, 2000, 1000), title("T", 7, 4),
                                                   text("a", 0, 0), stele("S", "second", 3)};
    for (const auto& element : elements) {
        SCOPED_TRACE(element->id.toStdString());
        curtain->showElements(section({element}));
        ts.settleLoads();
        // After 5 s each element has something fully faded in at the time of the click: the title,
        // for one, starts to leave only at 7 s.
        ts.advance(5);
        // The counter runs on through the loop, so each click is measured against the count before
        // it. A click delivered twice fails as well as one that is swallowed.
        const int before = clicks;
        pointer.click({512, 384});
        EXPECT_EQ(clicks, before + 1);
    }
}

TEST_F(CurtainUITest, NoSectionOrOneWithoutCurtainElementsEmptiesTheCurtain) {
    CurtainUI* curtain = addCurtain();
    const std::shared_ptr<DocumentSectionVO> empties[] = {section({}), nullptr};
    for (const auto& empty : empties) {
        // A text is shown first so that there is something to remove. In the second round this
        // also proves that an emptied curtain can be filled again.
        curtain->showElements(section({text("a", 0, 0)}));
        ASSERT_EQ(shownId(*curtain), "a");
        curtain->showElements(empty);
        EXPECT_EQ(shownId(*curtain), "-");
        EXPECT_EQ(curtain->numChildren(), 0);
        // With nothing on screen these calls must neither fail nor bring anything back, even after
        // the clock has moved on.
        curtain->showNext();
        curtain->fadeOut();
        curtain->hide();
        ts.advance(2);
        EXPECT_EQ(curtain->numChildren(), 0);
    }
}

TEST_F(CurtainUITest, APhotoThatCannotBeShownIsLoggedAndTheSequenceKeepsItsTime) {
    // This file exists but cannot be decoded, which takes the loader past the point where a
    // missing file stops it.
    QFile notAPicture(install.filePath("media/photo/bad.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    struct Case {
        const char* why;
        QString name;
        QString logged;
    };
    const Case cases[] = {
        {"missing", "gone.png", "Error: media/photo/gone.png"},
        {"not a picture", "bad.png", "Error: media/photo/bad.png"},
        {"no name", "", "Error: media/photo/"},
    };
    CurtainUI* curtain = addCurtain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case, so that a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        auto broken = std::make_shared<PhotoVO>("broken", c.name);
        broken->delay = 0;
        broken->duration = 2;
        // The second photo is needed because a last photo holds whatever its duration. With it,
        // the broken one hands over at 0 + 2 = 2 s, reached below as 1.999 + 0.001.
        curtain->showElements(section({broken, photo("p", 0, 0)}));
        ts.settleLoads();
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().join('\n').toStdString();
        auto* shown = dynamic_cast<PhotoUI*>(curtain->current());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->bitmap(), nullptr);
        EXPECT_EQ(shown->numChildren(), 0);
        ts.advance(1.999);
        EXPECT_EQ(shownId(*curtain), "broken");
        ts.advance(0.001);
        // The second photo comes on screen during the last advance, so its picture is there only
        // after another settling of loads.
        ts.settleLoads();
        EXPECT_EQ(shownId(*curtain), "p");
        ASSERT_NE(dynamic_cast<PhotoUI*>(curtain->current())->bitmap(), nullptr);
    }
}

TEST_F(CurtainUITest, AResizeLaysTheElementOnScreenOutAgainAtOnce) {
    CurtainUI* curtain = addCurtain();
    curtain->showElements(section({photo("wide", 0, 0, 2000, 1000)}));
    ts.settleLoads();
    const Bitmap* picture = dynamic_cast<PhotoUI*>(curtain->current())->bitmap();
    ASSERT_NE(picture, nullptr);
    // The photo covers the stage at the larger of the two ratios: max(1024/2000, 768/1000) = 0.768
    // gives 1536 x 768, and x = (1024 - 1536) / 2 = -256. At 1920 x 1080 the ratio is 1.08, which
    // gives 2160 x 1080 and x = -120.
    EXPECT_DOUBLE_EQ(picture->displayWidth(), 1536);
    EXPECT_DOUBLE_EQ(picture->displayHeight(), 768);
    EXPECT_EQ(picture->pos(), QPointF(-256, 0));
    // Neither the clock nor the loader runs before the next checks, and the same bitmap is read
    // again, so the layout has to change in place during the call.
    curtain->onResize(1920, 1080);
    EXPECT_DOUBLE_EQ(picture->displayWidth(), 2160);
    EXPECT_DOUBLE_EQ(picture->displayHeight(), 1080);
    EXPECT_EQ(picture->pos(), QPointF(-120, 0));

    curtain->showElements(section({text("a", 0, 0)}));
    const DINTextField* field = dynamic_cast<TextUI*>(curtain->current())->field();
    // Positions are rounded down to whole pixels: a field 301 wide on a stage of 800 would stand
    // at 249, not 249.5.
    EXPECT_EQ(field->x(), std::floor((1920 - field->width()) / 2)) << "made for the latest size";
    curtain->onResize(800, 600);
    EXPECT_EQ(field->x(), std::floor((800 - field->width()) / 2));
    EXPECT_EQ(field->y(), std::floor((600 - field->height()) / 2));
}

TEST_F(CurtainUITest, AReplacedElementIsDeletedAndDisposeDeletesTheLastAndStopsTheSequence) {
    CurtainUI* curtain = addCurtain();
    curtain->showElements(section({text("a", 0, 2), text("b", 0, 2), text("c", 0, 0)}));
    // A QPointer turns null when its object is destroyed, so it can be asked about a view that may
    // be gone, where a plain pointer would dangle.
    const QPointer<AbstractAsset> first = curtain->current();
    ts.advance(2);
    EXPECT_EQ(shownId(*curtain), "b");
    EXPECT_TRUE(first.isNull());
    const QPointer<AbstractAsset> second = curtain->current();
    curtain->dispose();
    // Read straight after dispose(), with no clock step between, so the deletion has to be
    // immediate.
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(curtain->numChildren(), 0);
    EXPECT_EQ(curtain->current(), nullptr);
    // The second text would have handed over 2 s after it came, well within these 5 s.
    ts.advance(5);
    EXPECT_EQ(curtain->numChildren(), 0) << "c never comes";
}

TEST_F(CurtainUITest, WithoutAScreenTheLastPhotoShowsAndTheScreenIsLeftAlone) {
    // Built by hand because addCurtain() would connect the screen. With a screen, a photo without
    // a successor turns the hand off, so a hand still on at the end shows that this one was not
    // touched.
    auto* curtain = new CurtainUI(1024, 768, actions);
    ts.stage.root()->addChild(curtain);
    screen.handCursor = true;
    curtain->showElements(section({photo("p", 0, 3)}));
    ts.settleLoads();
    ts.advance(1);
    EXPECT_EQ(shownId(*curtain), "p");
    EXPECT_DOUBLE_EQ(curtain->current()->opacity(), 1);
    EXPECT_TRUE(screen.handCursor);
}
