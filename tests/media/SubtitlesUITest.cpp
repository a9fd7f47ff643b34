/*
 * Checks the layer that draws subtitles and the skip button, on a 1024 x 768 test stage whose time
 * moves with env.advance(). update() takes a list, a time and a lower or upper position; it keeps
 * the subtitle on show while that covers the time, otherwise asks the list, and draws the result
 * with a pooled renderer. The skip button works apart from this: it fades in and out with the
 * clock and passes a single click to the screen, counted in screen.skips. The last two tests read
 * pixels of the rendered stage.
 */
#include "media/SubtitlesUI.h"
#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Shape.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "media/SubtitleRenderer.h"
#include "subtitles_data/SubtitleLines.h"
#include "subtitles_data/SubtitleVO.h"
#include "subtitles_data/SubtitlesListVO.h"

#include "support/FakeDocScreen.h"
#include "support/ScenePointer.h"
#include "support/TestStage.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {
class SubtitlesUITest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the faces are registered before any view
    // or renderer exists.
    static void SetUpTestSuite() {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/Inter-Medium.otf", "HelveticaMedium");
    }
    void SetUp() override {
        // The install directory must be set before init(), as the list has a relative path, and
        // waitForAll() then blocks until loading is done. The check for 3 subtitles stops a test
        // early if the data the times below rely on did not arrive.
        Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR));
        list->init();
        ASSERT_TRUE(Loader::waitForAll());
        ASSERT_EQ(list->subtitles()->size(), 3u);
        env.stage.root()->addChild(view);
    }
    // These settings are static and would carry over into the next test: one test here switches
    // the connection off, another sets ratioH to 1.5.
    void TearDown() override {
        Paths::setInstallDir({});
        Connectivity::resetConnected();
        DeviceUtils::ratioH = 1;
    }
    QString shown() const { return view->currentSubtitle() ? view->currentSubtitle()->text : QString("-"); }
    // Needs a button on show: after hideSkipButton() the pointer used here is null.
    QPointF skipButtonCentre() const {
        return view->skipButton()->mapToScene(view->skipButton()->childrenBoundingRect().center());
    }

    // Members are built in the order declared, so the stage and the screen exist before the view
    // and the pointer that take them.
    TestStage env{1024, 768};
    FakeDocScreen screen;
    SubtitlesUI* view = new SubtitlesUI(1024, 768, screen, "Skip the introduction");
    std::shared_ptr<SubtitlesListVO> list = std::make_shared<SubtitlesListVO>("subtitles/view.xml");
    ScenePointer pointer{*env.stage.scene()};
};
} // namespace

TEST_F(SubtitlesUITest, ShowsTheSubtitleOfTheTimeAndAsksTheListOnlyWhenTheTimeLeavesIt) {
    // init() is not called on it, so it has no subtitle for any time, and the result tells whether
    // the view asked the list it was handed.
    SubtitlesListVO empty("subtitles/absent.xml");
    struct Step {
        double time;
        SubtitlesListVO* list;
        const char* shown;
        const char* why;
    };
    // The steps form one run, each depending on what the last one left on show. At 2.5 s both
    // First and Second cover the time: coming from 3.5 s the view already shows Second and keeps
    // it, but coming from 5.5 s it shows nothing, asks the list and gets First, the earlier entry.
    const Step steps[] = {
        {0.5, list.get(), "-", "nothing yet"},
        {2, list.get(), "First", "of two overlapping subtitles the earlier in the file wins"},
        {3, list.get(), "First", "the end is included"},
        {3.5, list.get(), "Second", "the first has ended"},
        {2.5, list.get(), "Second", "still covers the time: the list, which would say First, is not asked"},
        {4, &empty, "Second", "nor is another list while the subtitle covers the time"},
        {5.5, list.get(), "-", "left its interval: asked, nothing there"},
        {2.5, list.get(), "First", "asked again once nothing is shown"},
        {8.5, &empty, "-", "another list, asked once the time has left"},
        {8.5, list.get(), "Two\nlines", "lines kept"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        view->update(*step.list, step.time, true);
        EXPECT_EQ(shown(), step.shown);
        SubtitleRenderer* renderer = view->currentRenderer();
        // Renderer and subtitle must be present or absent together; the checks below read the one
        // against the other.
        ASSERT_EQ(renderer != nullptr, view->currentSubtitle() != nullptr);
        if (renderer) {
            EXPECT_EQ(renderer->subtitle(), view->currentSubtitle());
            EXPECT_EQ(renderer->parentItem(), view);
            EXPECT_EQ(renderer->alpha(), 1);
        }
        // The skip button is not shown in this test, so the children counted are renderers alone.
        EXPECT_EQ(view->childItems().size(), renderer ? 1 : 0) << "one renderer at most on screen";
        env.advance(0.1);
    }
}

TEST_F(SubtitlesUITest, RenderersAreReusedAndClearForgetsTheSubtitle) {
    view->update(*list, 2, true);
    SubtitleRenderer* first = view->currentRenderer();
    view->update(*list, 4, true);
    SubtitleRenderer* second = view->currentRenderer();
    EXPECT_EQ(first, second)
        << "taken off into the pool before the next subtitle is drawn, then reused for it";
    EXPECT_EQ(second->subtitle()->text, "Second");
    // At 6 s no subtitle applies, so the renderer goes back to the pool with nothing to replace
    // it, and the update at 1.5 s has to fetch it from there.
    view->update(*list, 6, true);
    view->update(*list, 1.5, true);
    EXPECT_EQ(view->currentRenderer(), first) << "from the pool";
    EXPECT_EQ(view->currentRenderer()->subtitle()->text, "First");

    view->clear();
    EXPECT_EQ(view->currentRenderer(), nullptr);
    EXPECT_EQ(view->currentSubtitle(), nullptr);
    EXPECT_TRUE(view->childItems().isEmpty());
    // The same time as before clear(): a view that still held First would find the time covered
    // and have no reason to draw it again.
    view->update(*list, 1.5, true);
    EXPECT_EQ(shown(), "First") << "shown again: clear forgot it";
}

TEST_F(SubtitlesUITest, LowerSubtitlesSitOnTheFooterAndUpperOnesNearTheTop) {
    struct Case {
        int width, height;
        double ratio;
        bool lower;
    };
    const Case cases[] = {{1024, 768, 1, true},
                          {1024, 768, 1, false},
                          {800, 500, 1, true},
                          {800, 500, 1, false},
                          {1536, 1152, 1.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.lower ? " lower" : " upper"));
        DeviceUtils::ratioH = c.ratio;
        // Every case uses 8.5 s, so without clear() the subtitle of the case before would still
        // cover the time and would not be looked up and placed anew.
        view->clear();
        view->onResize(c.width, c.height);
        view->update(*list, 8.5, c.lower);
        const SubtitleRenderer* renderer = view->currentRenderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_GT(renderer->width(), 30);
        EXPECT_DOUBLE_EQ(renderer->x() + renderer->width() / 2, c.width / 2.0) << "centred";
        // A lower subtitle is placed by its bottom edge, at 728 on a stage 768 high; an upper one
        // by its top edge, at 20 for a ratio of 1 and 30 for 1.5.
        if (c.lower)
            EXPECT_DOUBLE_EQ(renderer->y() + renderer->height(), c.height - 40) << "on the progress bar";
        else
            EXPECT_DOUBLE_EQ(renderer->y(), 20 * c.ratio);
    }
    // No update() follows, so the resize alone has to move the subtitle. It is the upper one of
    // the last case and ratioH is still 1.5, hence a y of 30.
    view->onResize(640, 480);
    const SubtitleRenderer* renderer = view->currentRenderer();
    EXPECT_DOUBLE_EQ(renderer->x() + renderer->width() / 2, 320) << "re-placed on resize";
    EXPECT_DOUBLE_EQ(renderer->y(), 30) << "still upper";
}

TEST_F(SubtitlesUITest, TheSkipButtonFadesInHalfOverTheFooterBandAndTakesOneClick) {
    EXPECT_FALSE(view->mouseChildren()) << "the layer lets the pointer through";
    view->showSkipButton();
    Sprite* button = view->skipButton();
    ASSERT_NE(button, nullptr);
    view->showSkipButton();
    EXPECT_EQ(view->skipButton(), button) << "one button";
    EXPECT_TRUE(view->mouseChildren());
    const QRectF box = button->childrenBoundingRect();
    // The button ends flush with the right edge and its middle lies 60 above the bottom: y plus
    // half the height is 708 on a stage 768 high and 540 on one 600 high.
    EXPECT_DOUBLE_EQ(button->x(), 1024 - box.width());
    EXPECT_DOUBLE_EQ(button->y(), 768 - box.height() / 2 - 60);
    view->onResize(800, 600);
    EXPECT_DOUBLE_EQ(button->x(), 800 - box.width());
    EXPECT_DOUBLE_EQ(button->y(), 600 - box.height() / 2 - 60);

    EXPECT_EQ(button->alpha(), 0);
    // Halfway through the fade the alpha is checked loosely, between 0.1 and 0.9, so the test does
    // not depend on the exact curve; the end value must be exactly 1.
    env.advance(0.5);
    EXPECT_GT(button->alpha(), 0.1);
    EXPECT_LT(button->alpha(), 0.9);
    env.advance(0.5);
    EXPECT_EQ(button->alpha(), 1) << "in over a second";

    pointer.click(skipButtonCentre());
    EXPECT_EQ(screen.skips, 1);
    pointer.click(skipButtonCentre());
    EXPECT_EQ(screen.skips, 1) << "one click only";
    EXPECT_EQ(view->skipButton(), button) << "stays until hidden";
}

TEST_F(SubtitlesUITest, OfflineClicksAreIgnoredAndKeepTheButtonListening) {
    view->showSkipButton();
    env.advance(1);
    // A click made offline is neither passed on nor taken as the button's one click, so the same
    // button still answers when the connection is back.
    Connectivity::setConnected(false);
    pointer.click(skipButtonCentre());
    EXPECT_EQ(screen.skips, 0);
    Connectivity::setConnected(true);
    pointer.click(skipButtonCentre());
    EXPECT_EQ(screen.skips, 1);
}

TEST_F(SubtitlesUITest, HidingFadesTheButtonOutOverHalfASecondAndRemovesIt) {
    view->showSkipButton();
    env.advance(1);
    // A QPointer turns null when its object is deleted, which is how the removal is seen below; a
    // plain pointer would be left dangling.
    QPointer<Sprite> button = view->skipButton();
    // Taken before hiding, because skipButtonCentre() reads skipButton(), which is null from then
    // on.
    const QPointF at = skipButtonCentre();
    view->hideSkipButton();
    EXPECT_EQ(view->skipButton(), nullptr) << "forgotten at once";
    EXPECT_FALSE(view->mouseChildren());
    // Half of the fade-out: the button is still alive and partly visible, though the view no
    // longer gives access to it.
    env.advance(0.25);
    ASSERT_FALSE(button.isNull());
    EXPECT_GT(button->alpha(), 0.1);
    EXPECT_LT(button->alpha(), 0.9);
    pointer.click(at);
    EXPECT_EQ(screen.skips, 0) << "a leaving button takes no click";
    env.advance(0.25);
    EXPECT_TRUE(button.isNull()) << "removed once faded out";
    // Hiding with no button on show must be harmless and must not keep the next one from
    // appearing.
    view->hideSkipButton();
    view->showSkipButton();
    EXPECT_NE(view->skipButton(), nullptr) << "a new one can show";
}

TEST_F(SubtitlesUITest, TheTextIsDrawnLightWithADarkGlowWhereItIsPlaced) {
    // An even grey at index 0, beneath the view, from which both the lighter letters and the
    // darker glow can be told apart.
    auto* background = new Shape;
    background->beginFill(QColor(0x50, 0x50, 0x50));
    background->drawRect(0, 0, 1024, 768);
    background->endFill();
    env.stage.root()->addChildAt(background, 0);
    view->update(*list, 2, true);
    const SubtitleRenderer* renderer = view->currentRenderer();
    // toAlignedRect() grows the bounds outward to whole pixels, so an edge pixel covered only in
    // part counts as inside.
    const QRect placed = renderer->sceneBoundingRect().toAlignedRect();
    const QImage shot = env.stage.render();

    int light = 0, dark = 0, outside = 0;
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // qGray() weights red, green and blue by 11, 16 and 5 out of 32, so a pixel with all
            // three at 0x50 gives 0x50 again and untouched background can be compared exactly.
            const int gray = qGray(shot.pixel(x, y));
            const bool in = placed.contains(x, y);
            if (!in && gray != 0x50)
                ++outside;
            if (in && gray > 220) {
                ++light;
                // Uniting one-pixel rectangles grows ink from empty to the bounds of the bright
                // letters, leaving out the glow around them.
                ink |= QRect(x, y, 1, 1);
            }
            if (in && gray < 0x40)
                ++dark;
        }
    EXPECT_EQ(outside, 0) << "nothing drawn beyond the renderer";
    EXPECT_GT(light, 100) << "white letters";
    EXPECT_GT(dark, light / 2) << "a black glow, clearly darker than the background";
    EXPECT_LT(ink.bottom(), 768 - 40) << "above the progress bar";
    EXPECT_NEAR(ink.center().x(), 512, 8) << "centred";
    int glowAroundInk = 0;
    // Counts along the single row beneath the lowest bright pixel, three pixels further out on
    // either side. The limit of 0x48 lies between the background's 0x50 and the 0x40 used above,
    // so a weaker glow counts too.
    for (int x = ink.left() - 3; x <= ink.right() + 3; ++x)
        glowAroundInk += qGray(shot.pixel(x, ink.bottom() + 1)) < 0x48 ? 1 : 0;
    EXPECT_GT(glowAroundInk, 5) << "the glow lies just below the letters";
}

// The reader cuts a subtitle to what a screen shows; one that reaches the renderer
// whole is cut the same way, and drawn no larger than the stage, its middle kept.
TEST_F(SubtitlesUITest, AnySubtitleIsDrawnAsAScreenShowsItOnAPictureNoLargerThanTheStage) {
    const QSizeF stage(1024, 768);
    // Feeds a renderer outside any view, so the text arrives uncut and the renderer itself has to
    // shorten it.
    const auto rendered = [&stage](const QString& text) {
        auto renderer = std::make_unique<SubtitleRenderer>();
        renderer->setSubtitle(std::make_shared<SubtitleVO>(SubtitleVO{0, 10, text}), stage);
        return renderer;
    };
    const QString widest(SubtitleLines::MAX_LINE_LENGTH, 'm');
    struct Case {
        const char* name;
        QString text;
        QString drawnAs;
    };
    // Each long text is paired with the short one it must match in size: 1 + 1999 = 2000 lines
    // come down to four, and 20000 letters to MAX_LINE_LENGTH.
    const Case cases[] = {
        {"2000 lines", "m" + QString("\nm").repeated(1999), "m\nm\nm\nm"},
        {"a line of 20000 characters", QString(20000, 'm'), widest},
    };
    for (const Case& c : cases) {
        const auto renderer = rendered(c.text);
        const auto expected = rendered(c.drawnAs);
        EXPECT_DOUBLE_EQ(renderer->width(), expected->width()) << c.name;
        EXPECT_DOUBLE_EQ(renderer->height(), expected->height()) << c.name;
        // The renderer's own width may exceed the stage, as the widest line does below; the
        // picture it holds may not.
        EXPECT_LE(renderer->picture().width(), stage.width()) << c.name;
        EXPECT_LE(renderer->picture().height(), stage.height()) << c.name;
    }

    // The widest line is wider than the stage: centred, it fills it from edge to edge.
    view->update(*list, 2, true);
    SubtitleRenderer* shown = view->currentRenderer();
    ASSERT_NE(shown, nullptr);
    // Set on the renderer directly, past the view, which still has it placed for the old text.
    // onResize() with an unchanged size makes the view centre the new width.
    shown->setSubtitle(std::make_shared<SubtitleVO>(SubtitleVO{0, 10, widest}), stage);
    view->onResize(1024, 768);
    ASSERT_GT(shown->width(), stage.width());
    const QImage shot = env.stage.render();
    const int row = int(shown->sceneBoundingRect().center().y());
    // Three windows, each 11 pixels wide and 31 high: columns 0 to 10 at the left edge, 507 to 517
    // in the middle and 1013 to 1023 at the right edge. A line cut short or off centre would leave
    // one of them without letters.
    for (const int left : {0, 507, 1013}) {
        int light = 0;
        for (int x = left; x < left + 11; ++x)
            for (int y = row - 15; y <= row + 15; ++y)
                light += qGray(shot.pixel(x, y)) > 200;
        EXPECT_GT(light, 10) << "letters from x = " << left;
    }
}
