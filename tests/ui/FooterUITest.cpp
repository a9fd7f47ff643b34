/*
 * Drives a FooterUI on a test stage and checks its layout, time label, fades, buttons, mute, full
 * screen and share links. Input goes in through the footer's own methods or as pointer moves and
 * clicks at stage coordinates; results are read from the parts' position, visibility and opacity,
 * and from the requests the fake screen wrote down. No test here connects the fake's hooks back to
 * the footer, so a test that pauses by a click must also call setIsPlaying itself. Fades are
 * stepped by ts.advance, in seconds, and clicks rely on the footer having been placed and its
 * pictures loaded first.
 */
#include "ui/FooterUI.h"
#include "BrowserStandIn.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "content/InterfaceTextsVO.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/Shape.h"
#include "engine/io/SharedObject.h"
#include "ui/FooterAsset.h"
#include "ui/FooterMetrics.h"
#include "ui/ProgressBarUI.h"

#include <cmath>

namespace {
// A footer built for the stage, placed at its bottom as the screen places it.
struct FooterFixture : ChromeFixture {
    explicit FooterFixture(int width = 1024, int height = 768, bool mobile = false, double ratio = 1)
        : ChromeFixture(width, height, mobile, ratio) {}

    // Places the footer by the height of its band, which depends on the device settings the
    // ChromeFixture constructor made: on the desktop y is 768 - 120 = 648, on mobile at ratio 1 it
    // is 768 - 54 = 714. The loads are settled before returning, so that parts have their pictures
    // when a test measures or clicks them.
    FooterUI* build(const InterfaceTextsVO& texts = {}) {
        footer = add(new FooterUI(ts.stage.stageWidth(), screen, texts));
        footer->setY(ts.stage.stageHeight() - FooterMetrics::backgroundHeight());
        ts.settleLoads();
        return footer;
    }
    // A point in the middle of a part of the footer, in stage coordinates.
    QPointF centreOf(const QGraphicsItem* part) const { return part->sceneBoundingRect().center(); }
    // Clicks by place and not by object: if the part is hidden, the click lands on whatever is
    // visible there.
    void click(const QGraphicsItem* part) { pointer.click(centreOf(part)); }

    FooterUI* footer = nullptr;
};

// FooterFixture comes in as a second base so that tests use its members directly, while
// MobileFooterTest can still create one as a plain local object. Each test gets a new stage,
// screen and pointer.
struct FooterUITest : ::testing::Test, FooterFixture {};

TEST_F(FooterUITest, TheTimeLabelReadsWhatIsLeftInMinutesAndSeconds) {
    struct Case {
        double total, time;
        const char* shown;
    };
    // Not-a-number stands for a time or a duration not known yet. An unset time counts as 0 and
    // leaves the whole 30:00, an unset total leaves 00:00.
    const double unset = std::nan("");
    // Seconds are cut off, not rounded: 1800 - 65.4 = 1734.6 gives 28:54, and 600 - 0.01 gives
    // 09:59. Time is held at 0 from below, so -5 does not give 30:05, and what is left does not go
    // under 0. Minutes run on past 59, with no hours: 7200 gives 120:00.
    const Case cases[] = {
        {1800, 65.4, "- 28:54"}, {1800, 1900, "- 00:00"}, {1800, -5, "- 30:00"},    {600, 0.01, "- 09:59"},
        {600, 0, "- 10:00"},     {7200, 0, "- 120:00"},   {1800, unset, "- 30:00"}, {unset, 10, "- 00:00"},
    };
    build();
    const double boxWidth = footer->timeLabel()->width();
    for (const Case& c : cases) {
        // The total belongs to the progress bar and the label to the footer, so the total goes in
        // first and the label is read after setCurrentProgress.
        footer->progressBar()->setTotalDuration(c.total);
        footer->setCurrentProgress(c.time);
        EXPECT_EQ(footer->timeLabel()->text(), c.shown) << c.total << " " << c.time;
        EXPECT_DOUBLE_EQ(footer->timeLabel()->width(), boxWidth) << "the box stays that of - 00:00";
    }
}

// Part, its x and y on the stage's footer band.
struct Placement {
    const char* part;
    double x, y;
};

// Compares pos(), which is relative to a part's parent, so the numbers hold wherever the footer
// stands on the stage. A name that is not in the map makes at() throw. A failed ASSERT leaves only
// this function: the remaining placements are skipped, but the calling test goes on.
void expectPlacements(FooterUI& footer, const std::vector<Placement>& expected) {
    const std::map<QString, QGraphicsItem*> parts{{"share 1", footer.shareButton(0)},
                                                  {"share 2", footer.shareButton(1)},
                                                  {"left separator", footer.leftSeparator()},
                                                  {"about", footer.aboutButton()},
                                                  {"help", footer.helpButton()},
                                                  {"right separator", footer.rightSeparator()},
                                                  {"mute", footer.muteButton()},
                                                  {"unmute", footer.unmuteButton()},
                                                  {"full screen", footer.fullScreenButton()},
                                                  {"leave full screen", footer.leaveFullScreenButton()},
                                                  {"pause", footer.pauseButton()},
                                                  {"play", footer.playButton()},
                                                  {"buffering", footer.bufferingIndicator()},
                                                  {"progress bar", footer.progressBar()}};
    for (const Placement& p : expected) {
        const QGraphicsItem* part = parts.at(p.part);
        ASSERT_NE(part, nullptr) << p.part;
        EXPECT_NEAR(part->pos().x(), p.x, 1e-9) << p.part;
        EXPECT_NEAR(part->pos().y(), p.y, 1e-9) << p.part;
    }
}

TEST_F(FooterUITest, OnA1024PixelDesktopThePartsSitWhereTheDesignPutsThem) {
    build();
    // Parts that take turns share one place: mute with unmute, the two full screen buttons, and
    // pause with play and buffering. Those at the right are measured from the right edge, help at
    // 1024 - 105 = 919 and full screen at 1024 - 31 = 993.
    expectPlacements(*footer, {{"share 1", 16, 95},
                               {"share 2", 39, 95},
                               {"left separator", 68, 95},
                               {"about", 83, 95},
                               {"help", 919, 95},
                               {"right separator", 955, 95},
                               {"mute", 970, 95},
                               {"unmute", 970, 95},
                               {"full screen", 993, 95},
                               {"leave full screen", 993, 95},
                               {"pause", 161.9, 92.5},
                               {"play", 161.9, 92.5},
                               {"buffering", 161.9, 92.5},
                               {"progress bar", 201.9, 60}});
    EXPECT_DOUBLE_EQ(footer->aboutButton()->x() + FooterUI::ABOUT_WIDTH, 123);
    // The middle group is centred on 512 and takes 0.9 of the smaller free side, twice. Left of
    // the centre there is 512 - 123 = 389, right of it 919 - 512 = 407, so the span is 1.8 x 389 =
    // 700.2. Pause then starts at 512 - 350.1 = 161.9 and the bar 16 + 24 further on, at 201.9.
    const double span = 1.8 * 389;
    const double labelWidth = footer->timeLabel()->width();
    EXPECT_NEAR(footer->timeLabel()->x(), 512 + span / 2 - labelWidth + 16, 1e-9);
    EXPECT_NEAR(footer->progressBar()->boxWidth(), span - 16 - labelWidth - 8, 1e-9);
    EXPECT_NEAR(footer->progressBar()->x() + footer->progressBar()->boxWidth(), footer->timeLabel()->x(),
                1e-9)
        << "the bar's right end meets the label";
    EXPECT_DOUBLE_EQ(footer->background()->contentWidth(), 1024);
    EXPECT_DOUBLE_EQ(footer->background()->contentHeight(), 120);
}

TEST_F(FooterUITest, EveryWidthHasOneLayoutAndAResizeBackLooksAsAtTheStart) {
    build();
    footer->onResize(1920, 1080);
    ts.settleLoads();
    // help at 1920 - 105; the span is 1.8 x min(960 - 123, 1815 - 960).
    expectPlacements(*footer, {{"about", 83, 95},
                               {"help", 1815, 95},
                               {"full screen", 1889, 95},
                               {"pause", 960 - 1.8 * 837 / 2, 92.5}});
    EXPECT_DOUBLE_EQ(footer->background()->contentWidth(), 1920);
    // The layout must follow from the given size alone; anything carried over from the wide layout
    // would show here as a shifted part.
    footer->onResize(1024, 768);
    expectPlacements(*footer, {{"help", 919, 95}, {"pause", 161.9, 92.5}, {"progress bar", 201.9, 60}});
}

TEST_F(FooterUITest, AStageTooNarrowForTheMiddleGivesTheBarNoWidthRatherThanANegativeOne) {
    build();
    // At 246 the centre, 123, falls on the right end of about, so the span is 0 and taking off the
    // label and gaps would leave less than nothing. At 200 and 0 the free side itself is negative.
    for (double width : {400.0, 246.0, 200.0, 0.0}) {
        footer->onResize(width, 300);
        EXPECT_GE(footer->progressBar()->boxWidth(), 0) << width;
        EXPECT_FALSE(std::isnan(footer->pauseButton()->x())) << width;
    }
}

// The parameter is the device ratio. The test body builds its own FooterFixture from it, so that
// stage size and ratio grow together.
struct MobileFooterTest : ::testing::TestWithParam<double> {};

TEST_P(MobileFooterTest, PhonesAndTabletsHaveAboutAtTheLeftHelpAtTheRightAndABandOfTheBarsHeight) {
    const double r = GetParam();
    FooterFixture f(int(1024 * r), int(768 * r), true, r);
    FooterUI* footer = f.build();
    EXPECT_EQ(footer->shareButton(0), nullptr);
    EXPECT_EQ(footer->shareButton(1), nullptr);
    EXPECT_EQ(footer->muteButton(), nullptr);
    EXPECT_EQ(footer->fullScreenButton(), nullptr);
    EXPECT_EQ(footer->leftSeparator(), nullptr);
    EXPECT_FALSE(footer->hasDesktopButtons());
    EXPECT_DOUBLE_EQ(FooterMetrics::backgroundHeight(), 54 * r);
    // Comes to 27r - 6, because the 6 does not scale: 21 at ratio 1 and 48 at ratio 2.
    const double row = 54 * r - 11 * r - 8 * r - 6 - 8 * r;
    // The same 1.8 rule as on the desktop, with about ending at 56r: the left side, 512r - 56r =
    // 456r, is smaller than the right one, 988r - 512r = 476r. At ratio 1 pause stands at 101.6
    // and the bar at 141.6.
    expectPlacements(*footer, {{"about", 16 * r, row},
                               {"help", 1024 * r - 16 * r - 20 * r, row},
                               {"pause", 512 * r - 1.8 * 456 * r / 2, row - 2.5 * r},
                               {"progress bar", 512 * r - 1.8 * 456 * r / 2 + 16 * r + 24 * r, -6}});
    EXPECT_FALSE(footer->muted());
    // Both calls must do nothing where their buttons do not exist.
    footer->toggleMute();
    footer->toggleFullScreen();
    EXPECT_FALSE(footer->muted());
    EXPECT_EQ(f.ts.stage.displayState(), Stage::DisplayState::Normal);
}

// At ratio 1 a forgotten factor would go unnoticed; the run at 2 tells scaled lengths from fixed
// ones.
INSTANTIATE_TEST_SUITE_P(Ratios, MobileFooterTest, ::testing::Values(1.0, 2.0));

TEST_F(FooterUITest, PlayPauseAndTheProgressShowAsTheScreenTellsThem) {
    struct Step {
        const char* what;
        std::function<void(FooterUI&)> call;
        bool pause, play, progress;
    };
    // The steps build on one another, each starting from the state the last one left, so their
    // order matters. The second argument of setProgressVisible says whether the film is playing.
    // Pause shows when the bar is shown and the film plays, play when the bar is shown and it does
    // not; under an open panel neither shows, yet a change of playback made meanwhile counts once
    // it closes.
    const Step steps[] = {
        {"built while the screen plays", [](FooterUI&) {}, true, false, true},
        {"paused", [](FooterUI& f) { f.setIsPlaying(false); }, false, true, true},
        {"help opens while paused", [](FooterUI& f) { f.setProgressVisible(false, false); }, false, false,
         false},
        {"playing with help open", [](FooterUI& f) { f.setIsPlaying(true); }, false, false, false},
        {"help closed while playing", [](FooterUI& f) { f.setProgressVisible(true, true); }, true, false,
         true},
        {"about opens while playing", [](FooterUI& f) { f.setProgressVisible(false, true); }, false, false,
         false},
        {"paused with about open", [](FooterUI& f) { f.setIsPlaying(false); }, false, false, false},
        {"about closed while paused", [](FooterUI& f) { f.setProgressVisible(true, false); }, false, true,
         true},
    };
    build();
    for (const Step& step : steps) {
        step.call(*footer);
        EXPECT_EQ(footer->pauseButton()->isVisible(), step.pause) << step.what;
        EXPECT_EQ(footer->playButton()->isVisible(), step.play) << step.what;
        EXPECT_EQ(footer->progressBar()->isVisible(), step.progress) << step.what;
        EXPECT_EQ(footer->timeLabel()->isVisible(), step.progress) << step.what;
    }
}

TEST_F(FooterUITest, AFooterBuiltWhilePausedShowsPlay) {
    // Must come before build: setting the field tells the footer nothing, so it can only learn of
    // it while being built and added.
    screen.playing = false;
    build();
    EXPECT_FALSE(footer->pauseButton()->isVisible());
    EXPECT_TRUE(footer->playButton()->isVisible());
}

TEST_F(FooterUITest, TheButtonsAskTheScreenAndTheirClicksGoNoFurther) {
    build();
    int clicksBelow = 0;
    // The root is an ancestor of the footer, so a click that the footer lets through would be
    // counted here.
    ts.stage.root()->eventSgnl.add(
        [&](DisplayEvent& event) { clicksBelow += event.type == DisplayEvent::CLICK; });
    click(footer->aboutButton());
    click(footer->helpButton());
    click(footer->pauseButton());
    // The fake's pause() changes only its own flag. Without this call play would stay hidden and
    // the next click, at the same place, would hit pause again.
    footer->setIsPlaying(false);
    click(footer->playButton());
    pointer.click({600, 660}); // the band between the buttons
    EXPECT_EQ(screen.calls, QStringList({"showAbout", "showHelp", "pause", "play"}));
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(FooterUITest, ItIsBuiltFaintComesUpUnderThePointerAndStaysUpWhilePanning) {
    build();
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 0);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), FooterUI::FAINT_CONTENT_OPACITY);
    pointer.moveTo({600, 660}); // the band between the buttons and the bar
    // The two steps add up to 0.51 seconds, just past the end of the half-second fade, so the
    // first looks at it midway and the second at its final value.
    ts.advance(0.25);
    EXPECT_GT(footer->background()->opacity(), 0.5) << "halfway through an ease-out";
    EXPECT_LT(footer->background()->opacity(), 1);
    ts.advance(0.26);
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 1);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), 1);
    pointer.moveTo({500, 100});
    ts.advance(0.51);
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 0);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), FooterUI::FAINT_CONTENT_OPACITY);

    footer->show();
    ts.advance(0.5);
    // Has to be set before hide(), which is the call expected to leave the footer up.
    screen.panViewOpen = true;
    footer->hide();
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 1) << "the pan view keeps it up";
}

TEST_F(FooterUITest, OverAnOpenPanelItIsDrawnInFullAndFaintAgainOnceThePanelCloses) {
    build();
    footer->setProgressVisible(false, false);
    ts.advance(0.51);
    // Entering and leaving would normally start the fade-out; the open panel has to outweigh it.
    pointer.moveTo({600, 660});
    pointer.moveTo({500, 100});
    ts.advance(0.51);
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 1);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), 1) << "the pointer left it, the panel is still open";
    // The pointer is already elsewhere, so closing the panel must itself start the fade, with no
    // further pointer event.
    footer->setProgressVisible(true, false);
    ts.advance(0.51);
    EXPECT_DOUBLE_EQ(footer->background()->opacity(), 0);
    EXPECT_DOUBLE_EQ(footer->content()->opacity(), FooterUI::FAINT_CONTENT_OPACITY);
}

TEST_F(FooterUITest, TheCursorComesUpWhileThePointerIsOverTheFooterOrPlaybackIsPaused) {
    build();
    footer->progressBar()->setTotalDuration(100);
    auto cursorOpacity = [&] {
        return footer->progressBar()->cursor()->opacity();
    };
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), ProgressBarUI::RESTING_CURSOR_OPACITY);
    footer->setIsPlaying(false);
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), 1);
    // No time passes before the check, so a cursor set back to its resting opacity would be caught
    // at once.
    footer->setCurrentProgress(30);
    EXPECT_DOUBLE_EQ(cursorOpacity(), 1) << "placing the cursor keeps its light";
    footer->setIsPlaying(true);
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), ProgressBarUI::RESTING_CURSOR_OPACITY);
    footer->show();
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), 1);
    footer->hide();
    // Although playback is paused, the cursor rests: pausing lights it only while the bar is
    // shown. The false given here also replaces the playing state set above.
    footer->setProgressVisible(false, false); // a panel opens while paused
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), ProgressBarUI::RESTING_CURSOR_OPACITY);
    footer->setProgressVisible(true, false); // and closes: play shows again
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(cursorOpacity(), 1);
}

TEST_F(FooterUITest, TheFirstBufferingShowsTheIndicatorInPlaceOfPlayAndPause) {
    // Does not use build(), which would settle the loads; showLoading has to work before the
    // pictures are there and still hold when they arrive.
    footer = add(new FooterUI(1024, screen, {}));
    footer->showLoading(); // before any picture has arrived
    EXPECT_TRUE(footer->bufferingIndicator()->isVisible());
    EXPECT_DOUBLE_EQ(footer->bufferingIndicator()->opacity(), 1);
    ts.settleLoads();
    EXPECT_DOUBLE_EQ(footer->bufferingIndicator()->contentWidth(), 16);
    // The pictures inside the buttons turn transparent and the buttons are not hidden, which is
    // why the click below still reaches pause.
    EXPECT_DOUBLE_EQ(footer->pauseButton()->loader()->opacity(), 0);
    EXPECT_DOUBLE_EQ(footer->playButton()->loader()->opacity(), 0);
    click(footer->pauseButton());
    EXPECT_EQ(screen.calls, QStringList({"pause"})) << "still clickable while transparent";
    footer->hideLoading();
    EXPECT_FALSE(footer->bufferingIndicator()->isVisible());
    EXPECT_DOUBLE_EQ(footer->pauseButton()->loader()->opacity(), 1);
    EXPECT_DOUBLE_EQ(footer->playButton()->loader()->opacity(), 1);
}

TEST_F(FooterUITest, ThePointerIsOverTheFooterAnywhereOnItsBand) {
    build();
    struct Case {
        QPointF at;
        bool over;
    };
    // The band runs from y 648 to 768 over the whole width: x 5 lies left of the first button and
    // still counts, while y 640 is 8 above the edge.
    for (const Case& c : {Case{{5, 650}, true}, Case{{500, 767}, true}, Case{{170, 700}, true},
                          Case{{500, 640}, false}, Case{{500, 100}, false}}) {
        pointer.moveTo(c.at);
        EXPECT_EQ(footer->mouseIsOver(), c.over) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(FooterUITest, MuteSilencesEverySoundAndIsKeptForTheNextRun) {
    // Started before the footer is built, so that the mute click has a store to be written to. The
    // ChromeFixture destructor stops the preferences and sets the volume back to 1, so the silence
    // does not reach other tests.
    SoundPreferences::start(SharedObject::getLocal("QEL_SO"));
    build();
    EXPECT_TRUE(footer->muteButton()->isVisible());
    EXPECT_FALSE(footer->unmuteButton()->isVisible());
    click(footer->muteButton());
    EXPECT_TRUE(footer->muted());
    EXPECT_FALSE(footer->muteButton()->isVisible());
    EXPECT_TRUE(footer->unmuteButton()->isVisible());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value(SoundPreferences::MUTED_KEY).toString(), "true");

    // The next run.
    SoundPreferences::stop();
    SoundPreferences::start(SharedObject::getLocal("QEL_SO"));
    FooterUI* next = add(new FooterUI(1024, screen, {}));
    EXPECT_TRUE(next->muted());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    // 768 - 120, the place build() would give it; this footer is added by hand so that its muted
    // state can be read first.
    next->setY(648);
    ts.settleLoads();
    click(next->unmuteButton());
    EXPECT_FALSE(next->muted());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 1);
}

TEST_F(FooterUITest, TheFullScreenButtonsShowTheStateTheStageIsIn) {
    build();
    auto shown = [&] {
        return std::pair{footer->fullScreenButton()->isVisible(),
                         footer->leaveFullScreenButton()->isVisible()};
    };
    EXPECT_EQ(shown(), std::pair(true, false)) << "in a window";
    click(footer->fullScreenButton());
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::FullScreenInteractive);
    EXPECT_EQ(shown(), std::pair(false, true));
    click(footer->leaveFullScreenButton());
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::Normal);
    EXPECT_EQ(shown(), std::pair(true, false));

    click(footer->fullScreenButton());
    // The footer's buttons are not involved in this change; the test expects them to be right
    // again after the resize that follows.
    ts.stage.setDisplayState(Stage::DisplayState::Normal); // the platform's own way out
    footer->onResize(1024, 768);
    EXPECT_EQ(shown(), std::pair(true, false));

    // FullScreen and not the FullScreenInteractive that the button asks for: either one has to
    // show the button for leaving.
    ts.stage.setDisplayState(Stage::DisplayState::FullScreen);
    FooterUI* second = add(new FooterUI(1024, screen, {}));
    EXPECT_TRUE(second->leaveFullScreenButton()->isVisible()) << "put on a stage already in full screen";
    EXPECT_FALSE(second->fullScreenButton()->isVisible());
}

TEST_F(FooterUITest, ShareButtonsOpenOnlyWebAddressesInTheBrowser) {
    struct Case {
        QString facebook, twitter;
        QStringList opened;
        QStringList log;
    };
    // Both http and https are opened and logged by the button's name; other schemes are refused,
    // with the whole address in the log.
    const Case cases[] = {
        {"https://share.example.org/?u=1",
         "http://tweet.example.org/t",
         {"https://share.example.org/?u=1", "http://tweet.example.org/t"},
         {"Page opened: facebook", "Page opened: twitter"}},
        {"javascript:alert(1)",
         "file:///etc/passwd",
         {},
         {"Browser: refused to open javascript:alert(1)", "Browser: refused to open file:///etc/passwd"}},
        {"", "", {}, {}},
    };
    for (const Case& c : cases) {
        // Browser and log are made anew for each case, so pages and lines of an earlier one are
        // not counted again.
        BrowserStandIn browser;
        LogCapture log;
        InterfaceTextsVO texts;
        texts.facebookURL = c.facebook;
        texts.twitterURL = c.twitter;
        FooterUI* f = build(texts);
        click(f->shareButton(0));
        click(f->shareButton(1));
        QStringList opened;
        for (const QUrl& url : browser.opened)
            opened << url.toString();
        EXPECT_EQ(opened, c.opened) << c.facebook.toStdString();
        EXPECT_TRUE(log.containsInOrder(c.log)) << log.lines().join("\n").toStdString();
        // containsInOrder does not show that there are no further lines, so the number of hits is
        // checked as well.
        EXPECT_EQ(log.lines().filter("Page opened").size(), c.opened.size()) << "a hit for each page opened";
        // Takes the footer off the stage so the next case clicks only its own buttons. The
        // fixture's footer pointer must not be used until build() sets it again.
        delete f;
    }
}
} // namespace
