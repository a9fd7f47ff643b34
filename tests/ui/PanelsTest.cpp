/*
 * Exercises the help and about panels as a viewer would: a panel is added to a stage, its pictures
 * are left to arrive, time is advanced by hand and a simulated pointer clicks or drags. The
 * fixture's screen records what the panels call back, so both the look of a panel and what the
 * screen heard can be checked. A show or hide takes half a second to fade, while the open state
 * and the taking of the pointer change at once. The mobile tests turn to the two-column about
 * panel, whose right column scrolls.
 */
#include "BrowserStandIn.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "curtain/PhotoLoader.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "ui/AboutUI.h"
#include "ui/CloseButton.h"
#include "ui/FooterAsset.h"
#include "ui/HelpUI.h"
#include "ui/ScrollableAsset.h"

#include <QImage>

namespace {
struct PanelsTest : ::testing::Test, ChromeFixture {
    // Settles the loads before returning, so the layout and the close button can be checked
    // straight away; the panel stays closed until show().
    HelpUI* addHelp(const QString& picture = "help_l10n") {
        auto* panel = add(new HelpUI(picture, 1024, 768, screen));
        ts.settleLoads();
        return panel;
    }
    QPointF closeButtonOf(const PanelUI* panel) const {
        return panel->closeButton()->sceneBoundingRect().center();
    }
    // A picture of that size in the test's documents folder.
    QString picture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        const QString path = ts.documents.filePath(name);
        image.save(path, "PNG");
        return path;
    }
};

// Both fades last 0.5 s and run side by side. At 0.25 s the new panel must be past half and the
// old one below it, so a linear fade, at 0.5 for both, would fail here.
TEST_F(PanelsTest, OpeningHelpWhileAboutIsOpenCrossFadesTheTwo) {
    HelpUI* about = addHelp("about_l10n");
    HelpUI* help = addHelp();
    about->show();
    ts.advance(0.5);
    ASSERT_DOUBLE_EQ(about->opacity(), 1);
    // What the screen does on the help button.
    help->show();
    about->hide();
    EXPECT_FALSE(about->mouseEnabled()) << "the closing panel stops taking the pointer at once";
    EXPECT_TRUE(help->mouseEnabled());
    ts.advance(0.25);
    EXPECT_GT(help->opacity(), 0.5);
    EXPECT_LT(help->opacity(), 1);
    EXPECT_LT(about->opacity(), 0.5);
    EXPECT_GT(about->opacity(), 0);
    ts.advance(0.25);
    EXPECT_DOUBLE_EQ(help->opacity(), 1);
    EXPECT_DOUBLE_EQ(about->opacity(), 0);
    EXPECT_TRUE(help->isOpen());
    EXPECT_FALSE(about->isOpen());
}

TEST_F(PanelsTest, TheCloseButtonHidesThePanelThenTellsTheScreen) {
    HelpUI* help = addHelp();
    help->show();
    ts.advance(0.5);
    EXPECT_EQ(help->closeButton()->sceneBoundingRect().topLeft(), QPointF(1024 - 32 - 16, 16));
    bool closedFirst = false;
    // Reads isOpen() at the moment the screen is told; a check after the click could not tell this
    // order from the reverse.
    screen.onHideHelp = [&] {
        closedFirst = !help->isOpen();
    };
    pointer.click(closeButtonOf(help));
    EXPECT_TRUE(closedFirst) << "the panel is hidden when the screen hears of it";
    EXPECT_EQ(screen.calls.join(","), "hideHelp");
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(help->opacity(), 0);
    pointer.click(closeButtonOf(help));
    EXPECT_EQ(screen.calls.size(), 1) << "a closed panel takes no clicks";
}

TEST_F(PanelsTest, AnOpenPanelKeepsThePointerFromTheScreenBelow) {
    auto* below = add(new Sprite);
    QPainterPath stage;
    stage.addRect(0, 0, 1024, 768);
    // A bare sprite draws nothing that could be hit, so it is given the whole stage as its hit
    // area.
    below->setHitArea(stage);
    int clicksBelow = 0;
    // Listening on the root also counts a click that the open panel took and then let rise through
    // its parents.
    ts.stage.root()->eventSgnl.add(
        [&](DisplayEvent& event) { clicksBelow += event.type == DisplayEvent::CLICK; });
    HelpUI* help = addHelp();
    pointer.click({300, 400});
    EXPECT_EQ(clicksBelow, 1) << "closed, the panel lets clicks through";
    help->show();
    ts.advance(0.5);
    for (const QPointF at : {QPointF(300, 400), QPointF(2, 2), QPointF(1020, 760)})
        pointer.click(at);
    EXPECT_EQ(clicksBelow, 1);
}

TEST_F(PanelsTest, ThePanelsAreLaidOutAgainOnAResize) {
    HelpUI* help = addHelp();
    help->onResize(1920, 1080);
    EXPECT_EQ(help->closeButton()->sceneBoundingRect().topLeft(), QPointF(1920 - 32 - 16, 16));
    // The height decides: 1080 x 4 / 3 gives a width of 1440, which leaves 240 on either side of
    // the 1920.
    EXPECT_DOUBLE_EQ(help->picture()->loader()->displayHeight(), 1080) << "the 4:3 picture fits the height";
    EXPECT_DOUBLE_EQ(help->picture()->loader()->x(), (1920 - 1440) / 2) << "centred";
}

TEST_F(PanelsTest, TheAboutAssetsLinksOpenTheirPages) {
    BrowserStandIn browser;
    HelpUI* about = addHelp("about_l10n");
    about->show();
    ts.advance(0.5);
    AnimatedAsset* asset = about->picture()->loader()->animatedAsset();
    ASSERT_NE(asset, nullptr);
    pointer.click(asset->elementById("partner-6")->sceneBoundingRect().center());
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front().toString(), "https://www.cinefonds.example.org/");
}

TEST_F(PanelsTest, APanelWhosePicturesAreMissingSaysSoAndCanStillBeClosed) {
    // The assets are taken away and the log capture is started before the panel is made, since the
    // errors arise while it loads.
    installOwnAssets({});
    LogCapture log;
    HelpUI* help = addHelp("help_l10n");
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString& line) {
        return line.startsWith("Error: help_en: cannot read");
    })) << log.lines().join("\n").toStdString();
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString& line) {
        return line.startsWith("Error: ") && line.endsWith("close.png");
    })) << log.lines().join("\n").toStdString();
    EXPECT_TRUE(help->closeButton()->showsFallback()) << "a drawn cross shows the way out";
    help->show();
    ts.advance(0.5);
    const QImage shot = ts.stage.render();
    const QPoint centre = closeButtonOf(help).toPoint();
    // 40 pixels under the centre lies outside the cross, so equal colours would mean that nothing
    // was drawn on the button. The panel has finished fading in by then.
    EXPECT_NE(shot.pixel(centre), shot.pixel(centre + QPoint(0, 40))) << "the cross is drawn";
    pointer.click(closeButtonOf(help));
    EXPECT_FALSE(help->isOpen());
    EXPECT_EQ(screen.calls.join(","), "hideHelp");
}

struct MobileAboutTest : ::testing::Test, ChromeFixture {
    MobileAboutTest() : ChromeFixture(1024, 768, true) {}
};

TEST_F(MobileAboutTest, TheRightColumnScrollsByDraggingFromTheTopOfItsPictureToItsBottom) {
    // Fitted to the 512 wide column, 400 x 2000 is scaled by 1.28 to 512 x 2560. The column starts
    // at 26 and shows 742, so the offset runs from 0 to 1818.
    QImage tall(400, 2000, QImage::Format_ARGB32);
    tall.fill(Qt::darkCyan);
    const QString right = ts.documents.filePath("credits_right.png");
    tall.save(right, "PNG");
    auto* about = add(new AboutUI("assets/l10n/about_left.png", right, 1024, 768, screen));
    ts.settleLoads();
    about->show();
    ts.advance(0.5);
    ScrollableAsset* column = about->rightColumn();
    EXPECT_EQ(column->scenePos(), QPointF(512, 26));
    EXPECT_DOUBLE_EQ(column->picture()->displayWidth(), 512);
    EXPECT_DOUBLE_EQ(column->picture()->displayHeight(), 2560);
    EXPECT_DOUBLE_EQ(column->maxScrollOffset(), 2560 - (768 - 26)) << "its bottom can come up to the stage's";
    EXPECT_DOUBLE_EQ(about->leftColumn()->contentWidth(), 512);
    EXPECT_DOUBLE_EQ(about->leftColumn()->contentHeight(), 768);

    struct Drag {
        double fromY, toY, offset;
    };
    // The offset carries over from drag to drag and grows by fromY - toY: 200, then + 600 makes
    // 800, then - 400 makes 400. The ends clamp: 390 - 660 stops at 0, and 1440 + 720 stops at
    // 1818. The x of 700 lies in the right column.
    for (const Drag& d : {Drag{600, 400, 200}, Drag{700, 100, 800}, Drag{200, 600, 400}, Drag{700, 50, 1050},
                          Drag{100, 760, 390}, Drag{100, 760, 0}, Drag{750, 30, 720}, Drag{750, 30, 1440},
                          Drag{750, 30, 1818}}) {
        pointer.press({700, d.fromY});
        // The way is split into two moves, so a distance counted twice from the press would show
        // up in the offset.
        pointer.moveTo({700, (d.fromY + d.toY) / 2});
        pointer.moveTo({700, d.toY});
        pointer.release({700, d.toY});
        EXPECT_DOUBLE_EQ(column->scrollOffset(), d.offset) << d.fromY << " to " << d.toY;
        EXPECT_DOUBLE_EQ(column->picture()->y(), -d.offset);
    }
    pointer.moveTo({700, 700});
    EXPECT_DOUBLE_EQ(column->scrollOffset(), 1818) << "moves without a press do not scroll";
}

TEST_F(MobileAboutTest, OnAResizeTheColumnsTakeHalfTheStageEach) {
    auto* about =
        add(new AboutUI("assets/l10n/about_left.png", "assets/l10n/about_right.png", 1024, 768, screen));
    ts.settleLoads();
    about->onResize(1280, 800);
    EXPECT_DOUBLE_EQ(about->leftColumn()->contentWidth(), 640);
    EXPECT_DOUBLE_EQ(about->leftColumn()->contentHeight(), 800);
    EXPECT_EQ(about->rightColumn()->pos(), QPointF(640, 26));
    EXPECT_DOUBLE_EQ(about->rightColumn()->picture()->displayWidth(), 640);
    EXPECT_EQ(about->closeButton()->pos(), QPointF(1280 - 32 - 16, 16));
}

TEST_F(MobileAboutTest, AShortPictureDoesNotScroll) {
    QImage shortPicture(400, 300, QImage::Format_ARGB32);
    shortPicture.fill(Qt::darkCyan);
    const QString right = ts.documents.filePath("short_right.png");
    shortPicture.save(right, "PNG");
    // 742 is what the stage leaves under 26. At 512 wide the picture is 384 high, less than that,
    // so there is no range to scroll and a drag of 500 leaves the offset at 0.
    auto* column = add(new ScrollableAsset(right, 512, 742), {512, 26});
    ts.settleLoads();
    EXPECT_DOUBLE_EQ(column->picture()->displayHeight(), 384);
    pointer.press({700, 600});
    pointer.moveTo({700, 100});
    pointer.release({700, 100});
    EXPECT_DOUBLE_EQ(column->scrollOffset(), 0);
}
} // namespace
