/*
 * Presses keys on a stage that carries the footer and the help and about panels, and checks what
 * the keyboard helper does with them and whether it claims them. A key goes from the stage's
 * signal to handleKey(), whose answer is stored for press() to return; the effects show in the
 * fake screen's list of calls, the display state, the sound volume and the focus. The fake screen
 * passes the play state and the closing of a panel back to the footer, because the buttons shown
 * decide the Tab order.
 */
#include "ui/ChromeKeyboard.h"
#include "ChromeFixture.h"
#include "content/InterfaceTextsVO.h"
#include "engine/display/FocusRing.h"
#include "ui/CloseButton.h"
#include "ui/FooterAsset.h"
#include "ui/FooterMetrics.h"
#include "ui/HelpUI.h"

namespace {
// The footer and both panels on the stage, and the keyboard helper listening to the
// stage's keys as the screen's key handler would; what it answers is kept.
struct KeyboardFixture : ChromeFixture {
    explicit KeyboardFixture(bool mobile = false) : ChromeFixture(1024, 768, mobile) {
        help = add(new HelpUI("help_l10n", 1024, 768, screen));
        about = add(new HelpUI("about_l10n", 1024, 768, screen));
        footer =
            add(new FooterUI(1024, screen, InterfaceTextsVO{}), {0, 768 - FooterMetrics::backgroundHeight()});
        keys = std::make_unique<ChromeKeyboard>(*footer, *help, *about, screen);
        ts.stage.keyDownSgnl.add([this](int key) { answers.push_back(keys->handleKey(key)); });
        // What the screen does on these requests, as far as the chrome sees it.
        screen.onPlayState = [this](bool playing) {
            footer->setIsPlaying(playing);
        };
        screen.onHideHelp = [this] {
            footer->setProgressVisible(true, screen.playing);
        };
        ts.settleLoads();
    }
    // Relies on the signal running its listener before notifyKeyDown() returns: the answer read is
    // then the one for this key.
    bool press(int key) {
        ts.stage.notifyKeyDown(key);
        return answers.back();
    }
    // Half a second of stage time gives the panel time to open before the test presses a key.
    void open(HelpUI* panel) {
        panel->show();
        ts.advance(0.5);
    }

    HelpUI* help = nullptr;
    HelpUI* about = nullptr;
    FooterUI* footer = nullptr;
    std::unique_ptr<ChromeKeyboard> keys;
    std::vector<bool> answers;
};

// Built with the default of a desktop; TEST_F cannot pass an argument, so the mobile test makes
// its own KeyboardFixture.
struct ChromeKeyboardTest : ::testing::Test, KeyboardFixture {};

TEST_F(ChromeKeyboardTest, EachKeyDoesWhatItsButtonDoes) {
    struct Case {
        int key;
        bool handled;
        QStringList calls;
        Stage::DisplayState display;
        bool muted;
    };
    using DS = Stage::DisplayState;
    // The rows run in order on one stage and build on each other: the first F enters full screen
    // and the second leaves it, and M likewise mutes and unmutes. The last four keys are left to
    // the screen, since nothing is in focus or open.
    const Case cases[] = {
        {Qt::Key_F, true, {}, DS::FullScreenInteractive, false},
        {Qt::Key_F, true, {}, DS::Normal, false},
        {Qt::Key_M, true, {}, DS::Normal, true},
        {Qt::Key_M, true, {}, DS::Normal, false},
        {Qt::Key_H, true, {"showHelp"}, DS::Normal, false},
        {Qt::Key_A, true, {"showAbout"}, DS::Normal, false},
        {Qt::Key_Space, false, {}, DS::Normal, false},
        {Qt::Key_Right, false, {}, DS::Normal, false},
        {Qt::Key_Return, false, {}, DS::Normal, false},
        {Qt::Key_Escape, false, {}, DS::Normal, false},
    };
    for (const Case& c : cases) {
        screen.calls.clear();
        EXPECT_EQ(press(c.key), c.handled) << c.key;
        EXPECT_EQ(screen.calls, c.calls) << c.key;
        EXPECT_EQ(ts.stage.displayState(), c.display) << c.key;
        EXPECT_EQ(footer->muted(), c.muted) << c.key;
        EXPECT_DOUBLE_EQ(SoundMixer::volume(), c.muted ? 0 : 1) << c.key;
    }
    EXPECT_TRUE(footer->fullScreenButton()->isVisible()) << "the buttons follow the keys";
    EXPECT_TRUE(footer->muteButton()->isVisible());
}

TEST_F(ChromeKeyboardTest, EscapeClosesTheOpenPanelFirstThenLeavesFullScreen) {
    // Full screen comes first so that Escape has two things to leave; the panel must go without
    // ending full screen.
    press(Qt::Key_F);
    open(help);
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(help->isOpen());
    EXPECT_EQ(screen.calls.join(","), "hideHelp") << "as its close button";
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::FullScreenInteractive);
    open(about);
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(about->isOpen());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::Normal);
    EXPECT_TRUE(footer->fullScreenButton()->isVisible());
    EXPECT_FALSE(press(Qt::Key_Escape)) << "nothing left to leave";
}

TEST_F(ChromeKeyboardTest, TabGoesThroughTheButtonsShownAndHandsOnAfterTheLast) {
    // Play and unmute are missing because pause and mute stand in their place.
    const std::vector<Sprite*> order{footer->shareButton(0),    footer->shareButton(1), footer->aboutButton(),
                                     footer->pauseButton(),     footer->helpButton(),   footer->muteButton(),
                                     footer->fullScreenButton()};
    // The second round shows that a Tab handed on also clears the focus, so the next one starts
    // again at the first button.
    for (int round = 0; round < 2; ++round) {
        for (Sprite* button : order) {
            EXPECT_TRUE(press(Qt::Key_Tab));
            EXPECT_EQ(keys->focused(), button) << "round " << round;
            ASSERT_NE(keys->ring(), nullptr);
            EXPECT_EQ(keys->ring()->parentItem(), button) << "the ring is drawn on it";
        }
        EXPECT_FALSE(press(Qt::Key_Tab)) << "past the last: the screen's turn";
        EXPECT_EQ(keys->focused(), nullptr);
        EXPECT_EQ(keys->ring(), nullptr);
    }
    // With nothing in focus, Backtab enters at the last button.
    for (auto button = order.rbegin(); button != order.rend(); ++button) {
        EXPECT_TRUE(press(Qt::Key_Backtab));
        EXPECT_EQ(keys->focused(), *button);
    }
    EXPECT_FALSE(press(Qt::Key_Backtab));
}

TEST_F(ChromeKeyboardTest, EnterPressesTheButtonInFocusAndTheFocusFollowsItsTwin) {
    // Two share buttons and about come before pause.
    for (int tab = 0; tab < 4; ++tab)
        press(Qt::Key_Tab);
    ASSERT_EQ(keys->focused(), footer->pauseButton());
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(screen.calls.join(","), "pause");
    EXPECT_EQ(keys->focused(), footer->playButton()) << "play took pause's place";
    EXPECT_TRUE(press(Qt::Key_Enter));
    EXPECT_EQ(screen.calls.join(","), "pause,play");
    EXPECT_EQ(keys->focused(), footer->pauseButton());
    EXPECT_FALSE(press(Qt::Key_Space)) << "space stays the screen's play and pause";

    // From pause the focus moves over help to mute.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(keys->focused(), footer->muteButton());
    press(Qt::Key_Return);
    EXPECT_TRUE(footer->muted());
    EXPECT_EQ(keys->focused(), footer->unmuteButton());
}

TEST_F(ChromeKeyboardTest, WithAPanelOpenItsCloseButtonComesFirst) {
    open(help);
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(keys->focused(), help->closeButton());
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(keys->focused(), footer->shareButton(0));
    // Back from the first share button to the close button.
    press(Qt::Key_Backtab);
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_FALSE(help->isOpen());
    EXPECT_EQ(screen.calls.join(","), "hideHelp");
    EXPECT_EQ(keys->focused(), nullptr) << "the button left with its panel";
    EXPECT_FALSE(press(Qt::Key_Return)) << "nothing in focus";
}

TEST_F(ChromeKeyboardTest, AFooterButtonInFocusBringsTheFooterUp) {
    press(Qt::Key_Tab);
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), 1);
    // Escape is claimed here without a panel or full screen to leave: the focus is one more thing
    // it gives up.
    EXPECT_TRUE(press(Qt::Key_Escape)) << "drops the focus";
    EXPECT_EQ(keys->focused(), nullptr);
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), FooterUI::FAINT_CONTENT_OPACITY);
}

TEST(ChromeKeyboardMobileTest, PhonesAndTabletsHaveNoFullScreenOrMuteKeysAndAShorterTabOrder) {
    KeyboardFixture f(true);
    EXPECT_FALSE(f.press(Qt::Key_F));
    EXPECT_FALSE(f.press(Qt::Key_M));
    EXPECT_EQ(f.ts.stage.displayState(), Stage::DisplayState::Normal);
    // No share, mute or full-screen button is in the order. The casts to Sprite give the braced
    // list one element type to deduce.
    for (Sprite* button :
         {static_cast<Sprite*>(f.footer->aboutButton()), static_cast<Sprite*>(f.footer->pauseButton()),
          static_cast<Sprite*>(f.footer->helpButton())}) {
        EXPECT_TRUE(f.press(Qt::Key_Tab));
        EXPECT_EQ(f.keys->focused(), button);
    }
    EXPECT_FALSE(f.press(Qt::Key_Tab));
}
} // namespace
