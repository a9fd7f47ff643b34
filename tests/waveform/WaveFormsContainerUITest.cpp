#include "waveform/WaveFormsContainerUI.h"
#include "LaneFixture.h"
#include "curtain/PhotoLoader.h"
#include "engine/time/Timer.h"
#include "waveform/SyntheRenderer.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/SyntheVO.h"

namespace {
// Lane 0's centre line on this stage: its top at the 50-pixel padding, half of its 384.
constexpr double UPPER_CENTRE = 50 + 192;
// Lane 1's: its top 50 above the middle.
constexpr double LOWER_CENTRE = 384 - 50 + 192;

// Two waveforms of two parts in the container, the lower one playing for 5 s.
class WaveFormsContainerUITest : public LaneFixture {
protected:
    WaveFormsContainerUITest() {
        Options::pauseWhenSwitching = true;
        halo = new PhotoLoader(STAGE_W, STAGE_H);
        test.stage.root()->addChild(halo);
    }
    // The destructor body runs before the members are destroyed, so the container goes while the
    // switchBack timer it was given still exists.
    ~WaveFormsContainerUITest() override { delete container; }

    // May be called repeatedly in one test: the previous container is deleted first, while the
    // halo and the two waveforms are used again.
    void start() {
        delete container;
        container = new WaveFormsContainerUI(*halo, STAGE_W, STAGE_H, cmdActionSgnl);
        test.stage.root()->addChild(container);
        container->setDocScreen(&screen);
        container->setSwitchBackTimer(&switchBack);
        // As the screen does: hidden at once, shown with the section.
        container->hide(0);
        test.advance(0.1);
        container->setWaveForms(WaveFormsContainerUI::WaveFormList{upper, lower}, section);
        container->show(0);
        container->setMouseNavigation(true);
        container->playWaveForm(lower, nullptr, false);
        container->setBuffering(false);
        test.advance(5);
        actions.clear();
    }
    // Moves along the curve's centre line from x = 850, where 5 s of curve lie, by `step` pixels a move.
    void glide(double y, double step, int moves = 8) {
        // The first move lands on x = 850 whatever the step; the step shows from the second on:
        // 850, 853, 856 for 3 and 850, 890, 930 for 40.
        for (int i = 0; i < moves; ++i)
            test.stage.notifyPointerMove({850 + i * step, y});
    }
    int switchRequests() const {
        int count = 0;
        for (const auto& [action] : actions.calls())
            count += action->type == ActionSgnlVO::INACTIVE_WAVEFORM_CLICKED.name();
        return count;
    }

    std::shared_ptr<WaveFormVO> upper = waveFormOf(2, 20, 20);
    std::shared_ptr<WaveFormVO> lower = waveFormOf(2, 20, 20);
    PhotoLoader* halo = nullptr;
    WaveFormsContainerUI* container = nullptr;
    Timer switchBack{5, 1};
};

// The cases separate two conditions: the pointer must have been over the playing half first, and
// its moves must be shorter than 12 pixels. A step of 11.9 still asks for the switch, exactly 12
// does not.
TEST_F(WaveFormsContainerUITest, OnlyASlowHoverOverTheOtherCurveAfterVisitingThePlayingHalfSwitches) {
    struct Case {
        const char* name;
        bool visitPlayingHalf;
        double step;
        int requests;
    };
    for (const Case& c :
         {Case{"resting on it from the start", false, 3, 0}, Case{"slow, after the playing half", true, 3, 1},
          Case{"just under the limit", true, 11.9, 1}, Case{"at the limit", true, 12, 0},
          Case{"a fast sweep", true, 40, 0}}) {
        start();
        // This point is in the lower half but 174 pixels below the curve's centre line at 526.
        if (c.visitPlayingHalf)
            test.stage.notifyPointerMove({500, 700});
        glide(UPPER_CENTRE, c.step, 3);
        EXPECT_EQ(switchRequests(), c.requests) << c.name;
        EXPECT_EQ(container->switchInProgress(), c.requests > 0) << c.name;
    }
}

// While the container is faded to 0.7, a slow hover over the other curve asks for nothing; it only
// starts the way back. After another 0.84 s the opacity is 1 and the same hover succeeds, with no
// new visit to the playing half.
TEST_F(WaveFormsContainerUITest, RestingOnThePlayingCurveLowersTheVeilAndHoldsSwitchesOff) {
    start();
    test.stage.notifyPointerMove({500, 700});
    glide(LOWER_CENTRE, 2, 2);
    test.advance(0.84);
    EXPECT_NEAR(container->opacity(), 0.7, 1e-9);
    EXPECT_NEAR(halo->opacity(), 0.7, 1e-9) << "the halo follows";
    glide(UPPER_CENTRE, 2, 3);
    EXPECT_EQ(switchRequests(), 0) << "the veil is lowered";
    test.advance(0.84);
    EXPECT_NEAR(container->opacity(), 1, 1e-9) << "off the playing curve the veil comes back";
    glide(UPPER_CENTRE, 2, 2);
    EXPECT_EQ(switchRequests(), 1);
}

TEST_F(WaveFormsContainerUITest, TheLaneLeftFreezesWhileTheWindowIsOpenAndTurnsRandomWhenItCloses) {
    start();
    WaveFormUI* lowerLane = container->lane(1);
    WaveFormUI* upperLane = container->lane(0);
    ASSERT_EQ(container->getActiveRenderer(), lowerLane);
    EXPECT_TRUE(upperLane->currentPart()->isRandom);
    // The switch to the upper stream's second part, the window open.
    switchBack.start();
    container->playWaveForm(upper, std::make_shared<CuePointVO>(nullptr, 20, "P1", 1), false);
    EXPECT_EQ(container->getActiveRenderer(), upperLane);
    EXPECT_EQ(upperLane->currentPart(), upper->parts[1].get());
    EXPECT_EQ(lowerLane->state(), WaveFormUI::State::Paused) << "frozen where the viewer left it";
    const double frozenAt = lowerLane->currentTime();
    test.advance(2);
    EXPECT_DOUBLE_EQ(lowerLane->currentTime(), frozenAt);

    // Back within the window: the lower lane resumes its curve where it froze.
    container->playWaveForm(lower, nullptr, false);
    EXPECT_EQ(lowerLane->currentPart(), lower->parts[0].get());
    EXPECT_EQ(lowerLane->state(), WaveFormUI::State::Playing);
    test.advance(1);
    // The curve goes on from the frozen time; had the two paused seconds counted, this would be
    // frozenAt + 3.
    EXPECT_NEAR(lowerLane->currentTime(), frozenAt + 1, 0.02);

    // The timer is stopped before it runs out, so the test itself calls what has to happen when
    // the window closes.
    switchBack.stop();
    container->randomizeInactiveWaveForm();
    EXPECT_TRUE(upperLane->currentPart()->isRandom) << "the window ran out";
    EXPECT_EQ(upperLane->currentPart()->original, upper->getNextWaveFormPart(lowerLane->currentPart()).get())
        << "carrying the part a switch would go to";
}

// After a two-stream section whose upper stream played, a section whose curves all play
// (a sound's) shows none of them blurred: none is another stream's.
// A lane left without a curve of its own (one curve, in the lower lane) shows only what
// the stream heard before drew on it: that is not heard now.
TEST_F(WaveFormsContainerUITest, CurvesThatAllPlayAreSharpAndALaneWithoutOneIsBlurredWhateverPlayedBefore) {
    struct Case {
        WaveFormsContainerUI::WaveFormList shown;
        double upperOpacity;
    };
    for (const Case& c : {Case{{lower}, WaveFormUI::BLURRED_ALPHA}, Case{{upper, lower}, 1}}) {
        start();
        container->playWaveForm(upper, nullptr, false);
        ASSERT_EQ(container->lane(1)->opacity(), WaveFormUI::BLURRED_ALPHA)
            << "the lower stream is the other one";
        container->setWaveForms(c.shown, section);
        container->playAllWaveForms(nullptr, nullptr);
        EXPECT_EQ(container->lane(0)->opacity(), c.upperOpacity) << c.shown.size() << " curves, upper lane";
        EXPECT_EQ(container->lane(1)->opacity(), 1) << c.shown.size() << " curves, lower lane";
    }
}

// A section that goes on with the film of the upper stream, now its only curve (in the
// lower lane), has no start of its own: the lane heard follows the stream all the same.
TEST_F(WaveFormsContainerUITest, TheLaneHeardFollowsTheStreamThatPlaysWhateverTheSectionBefore) {
    start();
    container->playWaveForm(upper, nullptr, false);
    container->setWaveForms(WaveFormsContainerUI::WaveFormList{upper}, section);
    container->followStream(upper);
    EXPECT_EQ(container->getActiveRenderer(), container->lane(1));
    EXPECT_EQ(container->lane(1)->opacity(), 1) << "the curve heard is sharp";
    EXPECT_EQ(container->lane(0)->opacity(), WaveFormUI::BLURRED_ALPHA);
}

// Builds the container by hand, because start() gives it two waveforms. The index after playing is
// a lane number, 1, and not the waveform's position 0 in the list.
TEST_F(WaveFormsContainerUITest, OneWaveformIsDrawnInTheLowerLane) {
    container = new WaveFormsContainerUI(*halo, STAGE_W, STAGE_H, cmdActionSgnl);
    test.stage.root()->addChild(container);
    container->setWaveForms(WaveFormsContainerUI::WaveFormList{lower}, section);
    EXPECT_EQ(container->lane(1)->waveForm(), lower);
    EXPECT_TRUE(container->lane(0)->waveForm()->parts.empty());
    container->playWaveForm(lower, nullptr, false);
    EXPECT_EQ(container->currentWaveFormIndex(), 1);
}
} // namespace

namespace {
// One synthe goes on the first part of each waveform, so both lanes have a label. With two labels
// the third step is back at the first; which lane comes first is left open.
TEST_F(WaveFormsContainerUITest, TabFocusesTheSyntheLabelsOnScreenInTurnAndEnterActsAsAClick) {
    for (const auto& [waveForm, title] : {std::pair{lower, "Lucien"}, std::pair{upper, "Théo"}}) {
        auto synthe = std::make_shared<SyntheVO>(title, "", "", 1, 0, 0);
        // A part's constructor links the synthes it is given back to the part; one pushed in later
        // needs the link set here.
        synthe->part = waveForm->parts[0].get();
        waveForm->parts[0]->synthes.push_back(synthe);
    }
    start();
    container->focusNextSynthe();
    ASSERT_TRUE(container->focusedSynthe());
    const QString first = container->focusedSynthe()->synthe()->title;
    EXPECT_TRUE(container->focusedSynthe()->focused());
    container->focusNextSynthe();
    ASSERT_TRUE(container->focusedSynthe());
    EXPECT_NE(container->focusedSynthe()->synthe()->title, first);
    container->focusNextSynthe();
    EXPECT_EQ(container->focusedSynthe()->synthe()->title, first) << "round again";

    container->activateFocusedSynthe();
    ASSERT_EQ(actions.count(), 1u);
    EXPECT_EQ(std::get<0>(actions.last())->entryAs<std::shared_ptr<SyntheVO>>("synthe")->title, first);

    // Clearing must drop the focus too: the activation below finds no label, and the action count
    // stays at 1.
    container->clear();
    EXPECT_EQ(container->focusedSynthe(), nullptr) << "the labels went with their canvases";
    container->activateFocusedSynthe();
    EXPECT_EQ(actions.count(), 1u);
}

// Unlike the hover, chooseLane() needs no earlier pointer visit to the playing half. Choosing the
// lane that plays, or choosing again while a switch is in progress, adds no request.
TEST_F(WaveFormsContainerUITest, ChoosingTheOtherLaneByKeyAsksForTheSwitchAsAHoverWould) {
    start();
    container->chooseLane(1);
    EXPECT_EQ(switchRequests(), 0) << "the lane that plays";
    container->chooseLane(0);
    EXPECT_EQ(switchRequests(), 1);
    container->chooseLane(0);
    EXPECT_EQ(switchRequests(), 1) << "one switch at a time";
}
} // namespace

// A section of bare film fades the curves out after a delay; the next one, come before
// that delay ran out, shows them at once, and they stay.
TEST_F(WaveFormsContainerUITest, CurvesShownWhileAnEarlierSectionsFadeOutWaitsStayShown) {
    start();
    container->hide(1, 0, 2);
    test.advance(0.5);
    container->show(0);
    test.advance(4);
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(container->opacity(), 1);
}
