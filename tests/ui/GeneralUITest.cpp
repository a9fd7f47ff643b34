/*
 * Drives a GeneralUI on a 1024 x 768 stage with simulated pointer input and a clock the tests
 * advance by hand. A test builds the view, waits for its picture to load, then presses, drags or
 * clicks and reads back the holder's position, the opacity and the actions sent. The spy is
 * attached to the signal handed to the view, so an action it sends ends up in actionNames().
 * Assets or the language have to be set before build(), because the picture is loaded there.
 */
#include "ui/GeneralUI.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "common/ActionSgnlVO.h"
#include "engine/display/ContentLoader.h"

namespace {
// A picture 3000 wide as high as the stage.
const QByteArray WIDE_PICTURE = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1500 384">
  <rect width="1500" height="384" fill="#E2572B"/></svg>)";

struct GeneralUITest : ::testing::Test, ChromeFixture {
    GeneralUI* build() {
        general = add(new GeneralUI(1024, 768, actions));
        // The picture's size is known once its load has settled; the drag limits and the display
        // sizes depend on it.
        ts.settleLoads();
        return general;
    }
    QStringList actionNames() const {
        QStringList names;
        for (const auto& [action] : spy.calls())
            names << action->type;
        return names;
    }
    void drag(double fromX, double toX) {
        pointer.press({fromX, 300});
        pointer.moveTo({(fromX + toX) / 2, 300});
        pointer.moveTo({toX, 300});
        pointer.release({toX, 300});
    }

    GeneralUI::CmdActionSgnl actions;
    SignalSpy<std::shared_ptr<ActionSgnlVO>> spy{actions};
    GeneralUI* general = nullptr;
};

TEST_F(GeneralUITest, ThePictureSlidesWithTheDragAndNeverUncoversTheStage) {
    installOwnAssets({{"assets/anim/general_view_en.svg", WIDE_PICTURE}});
    build();
    ContentLoader* holder = general->holder();
    ASSERT_DOUBLE_EQ(holder->displayWidth(), 3000) << "scaled to the stage's height";
    ASSERT_DOUBLE_EQ(holder->displayHeight(), 768);
    struct Drag {
        double fromX, toX, x;
    };
    // The drags add up, and x is held between 1024 - 3000 = -1976 and 0. The third would reach
    // -2400 and stops at -1976; the sixth would go from -826 to 124 and stops at 0.
    for (const Drag& d : {Drag{900, 100, -800}, Drag{900, 100, -1600}, Drag{900, 100, -1976},
                          Drag{100, 300, -1776}, Drag{50, 1000, -826}, Drag{50, 1000, 0}, Drag{10, 900, 0}}) {
        drag(d.fromX, d.toX);
        EXPECT_DOUBLE_EQ(holder->x(), d.x) << d.fromX << " to " << d.toX;
    }
    EXPECT_TRUE(spy.calls().empty()) << "a drag never dismisses the view";
}

TEST_F(GeneralUITest, AClickWithoutAMoveDismissesItAndOneOfAPixelDoesNot) {
    build();
    for (const QPointF by : {QPointF(1, 0), QPointF(0, 1)}) {
        pointer.press({500, 300});
        pointer.moveTo(QPointF(500, 300) + by);
        pointer.release(QPointF(500, 300) + by);
    }
    EXPECT_TRUE(spy.calls().empty()) << "a pixel's move either way is a drag";
    int clicksBelow = 0;
    // The listener sits on the root, so it would count a click that got past the view.
    ts.stage.root()->eventSgnl.add(
        [&](DisplayEvent& event) { clicksBelow += event.type == DisplayEvent::CLICK; });
    pointer.click({500, 300});
    EXPECT_EQ(actionNames(), QStringList({ActionSgnlVO::HIDE_GENERAL_VIEW.name()}));
    EXPECT_EQ(clicksBelow, 0) << "the click was the general view's";
}

TEST_F(GeneralUITest, ItFadesLinearlyAndIsInvisibleOnceHidden) {
    build();
    EXPECT_TRUE(general->isVisible());
    EXPECT_DOUBLE_EQ(general->opacity(), 1);
    // Two seconds from 1 to 0 lose a quarter in the first half second, hence 0.75.
    general->hide(2);
    ts.advance(0.5);
    EXPECT_NEAR(general->opacity(), 0.75, 1e-9);
    ts.advance(1.5);
    EXPECT_DOUBLE_EQ(general->opacity(), 0);
    EXPECT_FALSE(general->isVisible());
    general->show();
    EXPECT_TRUE(general->isVisible());
    ts.advance(0.5);
    EXPECT_NEAR(general->opacity(), 0.5, 1e-9);
    general->hide();
    ts.advance(0.25);
    // Hiding starts from the opacity reached, 0.5, and takes one second by default: after a
    // quarter of it 0.5 x 0.75 = 0.375 is left.
    EXPECT_NEAR(general->opacity(), 0.375, 1e-9) << "the fade in was cancelled";
}

TEST_F(GeneralUITest, TheShippedPictureIsAsHighAsTheStageInBothLanguages) {
    for (const char* language : {"en", "fr"}) {
        // The language is chosen before the view is built, as the picture's file name carries it.
        ResourceManager::setLocalisation(language);
        GeneralUI* view = build();
        EXPECT_TRUE(view->holder()->isAnimatedAsset()) << language;
        EXPECT_DOUBLE_EQ(view->holder()->displayHeight(), 768) << language;
        EXPECT_GT(view->holder()->displayWidth(), 1024) << language;
        delete view;
    }
}

TEST_F(GeneralUITest, AnAssetThatCannotBeLoadedIsLoggedAndTheViewStillWorks) {
    installOwnAssets({});
    // The capture has to be in place before build(), which is when the failed load is logged.
    LogCapture log;
    build();
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString& line) {
        return line.startsWith("Error: general_view_en: cannot read");
    })) << log.lines().join("\n").toStdString();
    pointer.click({500, 300});
    EXPECT_EQ(actionNames(), QStringList({"hideGeneralView"}));
    general->hide(0.5);
    ts.advance(0.5);
    EXPECT_FALSE(general->isVisible());
}
} // namespace
