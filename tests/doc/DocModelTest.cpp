/*
 * Checks DocModel without a screen: how it loads localised content, which section it moves to,
 * what media a section inherits, and how it answers stream switches and seeks. Most tests set
 * Options first, load the content, call the model and compare the recorded actions with the
 * expected sequence. Lanes are faked by FakeRenderer, and the switch-back window is run by
 * advancing the manual clock. Order matters in the comparisons, because the actions are recorded
 * as they are dispatched.
 */
#include "DocModelFixture.h"

#include "engine/time/Timer.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <cmath>

namespace {
using DocModelTest = DocModelFixture;

TEST_F(DocModelTest, LoadsTheLocalisedContentAsOneCountedLoad) {
    LogCapture log;
    // Before any content the duration is NaN rather than 0, so "not known yet" can be told from an
    // empty documentary.
    EXPECT_TRUE(std::isnan(model->totalDuration()));
    model->initData();
    // The counter goes up inside initData itself, before any event is processed, and comes back to
    // 0 when the load is over.
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 1);
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    EXPECT_TRUE(log.contains("doc model :: data/fr/content.xml"));
    ASSERT_EQ(model->chapters().size(), 2u);
    EXPECT_DOUBLE_EQ(model->totalDuration(), 50);
    ASSERT_NE(model->switchBackTimer(), nullptr);
    EXPECT_FALSE(model->contentError());
    EXPECT_TRUE(emitted.empty());
}

// At start-up the content is read while the options are: its waveforms are cut once, with
// the options' sampling step (3, not the built-in 4), and nothing is loaded again once the
// content has arrived.
TEST_F(DocModelTest, TheShippedContentIsCutOnceWithTheStepOfTheOptionsReadMeanwhile) {
    // Replaces the fixture folder set by SetUp, so the options and the content come from the
    // source tree; TearDown resets the path.
    Paths::setInstallDir(QStringLiteral(QEL_SOURCE_DIR));
    // Pins the starting value: the 3 found further down can then come only from the options file
    // read in the meantime.
    ASSERT_EQ(Options::pointsFrequency, 4);
    Options::init(nullptr);
    model->initData();
    // Stops at the moment the chapters arrive instead of draining the loader with waitForAll,
    // which would let a second load finish unnoticed. The pending() test ends the loop if the load
    // fails and no chapters come.
    while (model->chapters().empty() && Loader::pending() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(model->chapters().empty());
    EXPECT_EQ(Options::pointsFrequency, 3) << "the options came first";
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0) << "no waveform is loaded and cut again";
    const auto& waveForm = model->chapters().front()->sections.front()->videoElements.front()->waveForm;
    ASSERT_TRUE(waveForm && !waveForm->parts.empty());
    EXPECT_FALSE(waveForm->parts.front()->points.empty()) << "cut on the workers";
}

TEST_F(DocModelTest, AFileInTheDocumentsFolderOverridesTheContent) {
    // The hook is asked by file name. Returning nullopt leaves a file at its usual place, so just
    // the content file is redirected.
    ResourceManager::getDebugPathFunction = [](const QString& name) -> std::optional<QString> {
        if (name != "content_fr.xml")
            return std::nullopt;
        return QStringLiteral("file://" QEL_TEST_DIR "/fixtures/override/content_fr.xml");
    };
    LogCapture log;
    model->initData();
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_TRUE(log.contains("doc model :: file://" QEL_TEST_DIR "/fixtures/override/content_fr.xml"));
    ASSERT_EQ(model->chapters().size(), 1u);
    EXPECT_EQ(model->chapters()[0]->id, "override");
}

TEST_F(DocModelTest, AnUnreadableOrBrokenContentFileKeepsNoChaptersAndLowersTheCounter) {
    // Two ways to fail: "xx" is a language for which the hook offers no replacement, while
    // "broken" keeps "fr" and is redirected to a broken file. Both must end in the same state,
    // with the counter back at 0.
    for (const QString language : {"xx", "broken"}) {
        ResourceManager::setLocalisation(language == "xx" ? "xx" : "fr");
        // The language is captured by value because ResourceManager keeps the function after this
        // pass of the loop, when the loop variable is gone.
        ResourceManager::getDebugPathFunction = [language](const QString&) -> std::optional<QString> {
            if (language == "xx")
                return std::nullopt;
            return QStringLiteral("data/fr/broken.xml");
        };
        LogCapture log;
        // A separate model for each failure, on the fixture's injector, so that anything it
        // dispatched would still land in `emitted`.
        DocModel failing(injector);
        failing.initData();
        ASSERT_TRUE(Loader::waitForAll());
        EXPECT_TRUE(log.contains("====> DOC MODEL IO ERROR")) << language.toStdString();
        EXPECT_TRUE(failing.chapters().empty());
        EXPECT_TRUE(failing.contentError().has_value());
        EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
        failing.loadNextSection(nullptr);
        EXPECT_TRUE(emitted.empty()) << "nothing to show";
    }
}

TEST_F(DocModelTest, TheFirstEndShowsTheConfiguredSectionAndTheLastEndRestartsThere) {
    // Both indices count from 0: chapter 1, section 0 is the first section of the second chapter,
    // which is "d".
    Options::firstChapter = 1;
    Options::firstSection = 0;
    loadContent();
    model->loadNextSection(nullptr);
    ASSERT_EQ(types(), QStringList({"showNextSection"}));
    EXPECT_EQ(emitted[0]->dataAs<std::shared_ptr<DocumentSectionVO>>(), section("d"));
    model->loadNextSection(nullptr);
    EXPECT_EQ(model->currentSection(), section("e"));
    emitted.clear();
    model->loadNextSection(nullptr);
    // The end of the last section leaves no current section. That is the same state as before the
    // first call, so the next end starts again at the configured "d", not at "a".
    EXPECT_EQ(model->currentSection(), nullptr);
    EXPECT_TRUE(emitted.empty()) << "past the last section nothing is shown";
    model->loadNextSection(nullptr);
    EXPECT_EQ(model->currentSection(), section("d"));
}

TEST_F(DocModelTest, AConfiguredStartThatDoesNotExistFallsBackToTheFirstSection) {
    // The content has two chapters, so index 4 is out of range, and the start falls back to the
    // very first section.
    Options::firstChapter = 4;
    Options::firstSection = 9;
    loadContent();
    model->loadNextSection(nullptr);
    EXPECT_EQ(model->currentSection(), section("a"));
}

TEST_F(DocModelTest, NavigatingToTheCurrentSectionEmitsNothing) {
    loadContent();
    model->navigateToSection(section("b"));
    EXPECT_EQ(types(), QStringList({"clearWaveforms", "showNextSection"}));
    emitted.clear();
    model->navigateToSection(section("b"));
    // A null section is ignored like the current one: it neither clears the waveforms nor changes
    // the section.
    model->navigateToSection(nullptr);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(DocModelTest, InheritedMediaByNavigationIsTheNearestDefaultByTheEndThePlayingVideo) {
    loadContent();
    const auto b = section("b");
    const auto c = section("c");
    model->navigateToSection(b);
    // Entering "c" by navigation gives it a video from the section before. No playing stream is
    // passed on this route, so the default media of "b" is taken.
    model->navigateToSection(c);
    ASSERT_EQ(c->videoElements.size(), 1u);
    EXPECT_EQ(c->videoElements[0]->id, "B.flv") << "b's default media, not the stream playing";
    EXPECT_FALSE(c->hasWaveForms) << "c's text came before the inherited video";

    // Back to "b", so that "c" is entered a second time, now by the end of a section and with the
    // playing video as argument. The inherited video must replace the earlier one, not join it.
    model->navigateToSection(b);
    model->loadNextSection(b->videoElements[0]);
    ASSERT_EQ(c->videoElements.size(), 1u) << "loaded twice, still one video";
    EXPECT_EQ(c->videoElements[0]->id, "H.flv") << "the video playing when b ended";
    // The text of "c" and the one inherited video: the general element list is kept in step with
    // the video list.
    EXPECT_EQ(c->elements.size(), 2u);

    const auto d = section("d");
    const auto e = section("e");
    model->navigateToSection(d);
    // The argument is the media that was playing. An audio cannot be inherited as a video, so the
    // choice falls back to the first video of "d".
    model->loadNextSection(d->audioElement);
    ASSERT_EQ(e->videoElements.size(), 1u);
    EXPECT_EQ(e->videoElements[0]->id, "D.flv") << "an audio does not count: d's first video";
}

TEST_F(DocModelTest, SwitchingActsOnlyInSectionsWithTwoVideosAndWaveForms) {
    loadContent();
    FakeRenderer active;
    FakeRenderer inactive;
    model->navigateToSection(section("a"));
    emitted.clear();
    model->switchActiveVideo(&active, &inactive);
    EXPECT_TRUE(emitted.empty());
    EXPECT_FALSE(model->switchBackTimer()->running()) << "not even the timer";
}

TEST_F(DocModelTest, TheSwitchBackWindowFollowsItsStateTable) {
    Options::pauseWhenSwitching = true;
    Options::pauseWhenSwitchingDuration = 2;
    loadContent();
    const auto b = section("b");
    model->navigateToSection(b);
    FakeRenderer active;
    FakeRenderer inactive;
    active.shown = b->videoElements[0]->waveForm;
    // A raw pointer into a part owned by the waveform; `shown` shares ownership of that waveform
    // and so keeps the part alive.
    active.playing = active.shown->parts[0].get();
    inactive.shown = b->videoElements[1]->waveForm;
    emitted.clear();

    LogCapture log;
    model->switchActiveVideo(&active, &inactive);
    ASSERT_EQ(types(), QStringList({"switchActiveWaveFormForward"}));
    // The index refers to the lane switched to, not to the one being left. The part playing in the
    // upper stream decides which part of the lower stream comes next.
    EXPECT_EQ(emitted[0]->dataAs<int>(), 1) << "after 04H_RH_M_02 comes the lower stream's part 1";
    EXPECT_TRUE(model->switchBackTimer()->running());
    driver.advance(1.5);
    model->switchActiveVideo(&active, &inactive);
    EXPECT_EQ(types(), QStringList({"switchActiveWaveFormForward", "switchActiveWaveFormBack"}));
    EXPECT_TRUE(log.containsInOrder({"switching to next part", "switching back"}));
    // This is 3.4 s after the first choice but 1.9 s after the second. The 2 s window is still
    // open only because switching back started it anew; the next 0.1 s closes it.
    driver.advance(1.9);
    EXPECT_EQ(emitted.size(), 2u) << "the window restarted at the second choice";
    driver.advance(0.1);
    EXPECT_EQ(types().last(), "switchBackTimerComplete");
    EXPECT_FALSE(model->switchBackTimer()->running());

    emitted.clear();
    // With each part of the target lane played and no part active, there is nothing to go forward
    // to. The timer starts all the same, so its running state does not prove that a switch was
    // made.
    for (const auto& part : inactive.shown->parts)
        part->played = true;
    active.playing = nullptr;
    model->switchActiveVideo(&active, &inactive);
    EXPECT_TRUE(emitted.empty()) << "no next part";
    EXPECT_TRUE(model->switchBackTimer()->running()) << "the window still opens";
    // Ending a section while the window is open closes the window first, so listeners hear of its
    // completion before the next section shows.
    model->loadNextSection(nullptr);
    EXPECT_EQ(types(), QStringList({"switchBackTimerComplete", "showNextSection"}));
}

TEST_F(DocModelTest, WithoutPausingTheTimerIsLeftAlone) {
    Options::pauseWhenSwitching = false;
    loadContent();
    model->navigateToSection(section("b"));
    FakeRenderer inactive;
    inactive.shown = section("b")->videoElements[1]->waveForm;
    emitted.clear();
    // A null active lane is accepted: there is no playing part to go on from, so the search takes
    // the first part not yet played.
    model->switchActiveVideo(nullptr, &inactive);
    ASSERT_EQ(types(), QStringList({"switchActiveWaveFormForward"}));
    EXPECT_EQ(emitted[0]->dataAs<int>(), 0) << "no active lane: the first unplayed part";
    EXPECT_FALSE(model->switchBackTimer()->running());
}

TEST_F(DocModelTest, TheWindowLastsTheConfiguredSecondsOrFive) {
    struct Case {
        double configured, seconds;
    };
    // Zero and NaN both count as "not configured" and give 5 s; a usable value such as 2 is taken
    // as it is.
    for (const Case c : {Case{0, 5}, Case{std::nan(""), 5}, Case{2, 2}}) {
        Options::pauseWhenSwitchingDuration = c.configured;
        // A new model for each case, so that its timer is made under the duration just set. The
        // listener hangs on the injector and goes on recording.
        model = std::make_unique<DocModel>(injector);
        loadContent();
        EXPECT_DOUBLE_EQ(model->switchBackTimer()->interval(), c.seconds) << c.configured;
    }
}

TEST_F(DocModelTest, SeekingToASyntheInsideTheCueRangeAsksTheScreenToPlayItsPart) {
    loadContent();
    const auto b = section("b");
    const auto& upper = *b->videoElements[0]->waveForm;
    const auto inside = upper.parts[1]->synthes[0];
    inside->displayed = true;
    upper.parts[0]->synthes[0]->displayed = true;
    LogCapture log;
    model->seekToSynthe(inside, b);
    ASSERT_EQ(types(), QStringList({"clearWaveforms", "seekToWaveformPart", "hidePanView"}));
    // Index 0 is the upper stream, whose waveform holds the part. The part itself is compared by
    // address, so the action must carry the model's own object and not a copy.
    EXPECT_EQ(emitted[1]->entryAs<int>("waveFormIndex"), 0);
    EXPECT_EQ(emitted[1]->entryAs<WaveFormPartVO*>("part"), upper.parts[1].get());
    // The flag is cleared by the seek, so the label can be displayed again when playback passes
    // it.
    EXPECT_FALSE(inside->displayed);
    EXPECT_TRUE(log.containsInOrder({">>> part 04h_rh_m_04", "waveform index: 0"}));
}

TEST_F(DocModelTest, ASeekOutsideTheCueRangeEmitsNothingButResetsThePlayedSynthes) {
    loadContent();
    const auto b = section("b");
    const auto outside = b->videoElements[0]->waveForm->parts[0]->synthes[0];
    outside->displayed = true;
    LogCapture log;
    // This label belongs to the first part, which lies outside the cue range of "b". The search
    // gives index -1 and no action follows, yet the displayed flag is still cleared.
    model->seekToSynthe(outside, b);
    EXPECT_TRUE(emitted.empty());
    EXPECT_FALSE(outside->displayed);
    EXPECT_TRUE(log.contains("waveform index: -1"));
    // A missing label or a missing section makes the call do nothing.
    model->seekToSynthe(nullptr, b);
    model->seekToSynthe(outside, nullptr);
    EXPECT_TRUE(emitted.empty());
}

// The curve goes on across sections, so its past may show a label of the section before.
TEST_F(DocModelTest, ALabelOfAnEarlierSectionOnTheCurveGoesBackToThatSectionAndPlaysItsPart) {
    loadContent();
    const auto a = section("a");
    const auto b = section("b");
    // "a" gets the very same video objects, and so the same waveforms, but a cue range that takes
    // in the first part. That part is then outside "b" and inside "a".
    a->videoElements = b->videoElements;
    a->hasWaveForms = true;
    a->startCuePoint = "04h_rh_m_02";
    a->endCuePoint = "04h_rh_m_04";
    const auto& upper = *b->videoElements[0]->waveForm;
    model->navigateToSection(b);
    emitted.clear();
    LogCapture log;
    model->seekToSynthe(upper.parts[0]->synthes[0], b);
    EXPECT_EQ(model->currentSection(), a);
    // The first two actions are the move to "a", the last three the seek repeated there. The
    // failed search in "b" emits nothing, so the part is carried by the action at index 3.
    ASSERT_EQ(types(), QStringList({"clearWaveforms", "showNextSection", "clearWaveforms",
                                    "seekToWaveformPart", "hidePanView"}));
    EXPECT_EQ(emitted[3]->entryAs<WaveFormPartVO*>("part"), upper.parts[0].get());
    EXPECT_TRUE(
        log.containsInOrder({"waveform index: -1", "the part belongs to section a", "waveform index: 0"}));
}
} // namespace
