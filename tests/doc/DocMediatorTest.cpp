/*
 * Checks how the screen answers what reaches it from the model and from the shared downward
 * signal. modelSends dispatches an action through the model as if the model had decided on it, so
 * no click or command is involved, and the view's state and the log show the outcome. Tests on
 * switching and fading start from showDuo, with two streams and the lower one playing.
 */
#include "DocScreenFixture.h"
#include "common/NetworkStateVO.h"
#include "core/DirectChangeDataSgnl.h"
#include "curtain/PhotoLoader.h"
#include "ui/ConnectionPopUp.h"
#include "waveform_data/WaveFormVO.h"

#include <QVariantMap>

namespace {
class DocMediatorTest : public DocScreenFixture {
protected:
    // The arguments go straight to the ActionSgnlVO constructor, so a call without a payload
    // builds a record from its name alone.
    template <class Name, class... Payload> void modelSends(const Name& name, Payload&&... payload) {
        model->dispatchSignal(std::make_shared<ActionSgnlVO>(name, std::forward<Payload>(payload)...));
    }
    // The duo section on screen, its lower stream (the default) playing.
    void showDuo() {
        openScreen();
        goTo("duo");
        finishCurrentLoad();
        ASSERT_EQ(view->activeMedia()->id, "lower");
    }
    // Gives a bare pointer into the current section, valid only as long as that section's content.
    // An unknown stream gives null, while a bad index throws from at().
    WaveFormPartVO* partOf(const QString& videoId, int index) const {
        for (const auto& video : view->currentSection()->videoElements)
            if (video->id == videoId)
                return video->waveForm->parts.at(size_t(index)).get();
        return nullptr;
    }
};

TEST_F(DocMediatorTest, NetworkNoticesShowThePopUpAndPauseOrHideIt) {
    openScreen();
    Options::useRTMP = true;
    // The state is set before the notice is sent, so that both say the same when the screen
    // reacts.
    Connectivity::setConnected(false);
    dispatchDown(std::make_shared<NetworkStateVO>(false));
    // Long enough for the pop-up to finish its fade.
    test.advance(0.5);
    EXPECT_DOUBLE_EQ(view->connectionPopUp()->opacity(), 1);
    EXPECT_FALSE(view->isPlaying());

    Connectivity::setConnected(true);
    dispatchDown(std::make_shared<NetworkStateVO>(true));
    test.advance(0.5);
    EXPECT_DOUBLE_EQ(view->connectionPopUp()->opacity(), 0);
    EXPECT_FALSE(view->isPlaying()) << "closing the notice does not resume";
}

TEST_F(DocMediatorTest, OtherValuesOnTheSharedSignalChangeNothing) {
    openScreen();
    const QString before = currentId();
    // The signal carries std::any, so the screen must pick out what it knows. A bool, a map and a
    // record of an unknown type are tried in turn.
    injector.getOrCreate<DirectChangeDataSgnl>()->dispatch(std::any(true));
    injector.getOrCreate<DirectChangeDataSgnl>()->dispatch(std::any(QVariantMap{{"title", "x"}}));
    dispatchDown(std::make_shared<AbstractSgnlVO>("anything"));
    EXPECT_EQ(currentId(), before);
    EXPECT_TRUE(view->isPlaying());
}

TEST_F(DocMediatorTest, SwitchesGoToTheOtherStreamOrEndTheSectionWithoutAPartToGoTo) {
    showDuo();
    // The number is the index of the part to go to in the other stream's waveform.
    modelSends(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_FORWARD, 1);
    EXPECT_EQ(view->activeMedia()->id, "upper");
    EXPECT_TRUE(log.containsInOrder({"switch active video forward"}));
    modelSends(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_BACK);
    EXPECT_EQ(view->activeMedia()->id, "lower");
    EXPECT_EQ(view->videoUI()->currentPlayer(), view->videoUI()->lowerPlayer());

    // The lower stream is active again, so the target is the upper waveform, whose parts are 0 and
    // 1. Index 2 does not exist, so the section ends and words follows.
    modelSends(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_FORWARD, 2);
    EXPECT_EQ(currentId(), "words") << "the upper waveform has two parts";
}

TEST_F(DocMediatorTest, ASeekToAPartOfTheOtherWaveformSwitchesThereAndResumes) {
    showDuo();
    // Pauses first, so that playing afterwards can only come from the seek.
    test.stage.notifyKeyDown(Qt::Key_Space);
    // The model's order after a synthe click: the seek, then the pan view's close.
    modelSends(ActionSgnlVO::SEEK_TO_WAVEFORM_PART,
               ActionSgnlVO::PayloadMap{{"waveFormIndex", 0}, {"part", partOf("upper", 1)}});
    // Already playing before the pan view's close is sent.
    EXPECT_TRUE(view->isPlaying());
    modelSends(ActionSgnlVO::HIDE_PAN_VIEW);
    EXPECT_EQ(view->activeMedia()->id, "upper");
    EXPECT_TRUE(view->isPlaying());
    // The close is sent once but logged twice: the first entry comes from handling the seek.
    EXPECT_TRUE(log.containsInOrder({"seek to waveform part", "hidePanView", "hidePanView"}));

    // A part of the stream on screen: a seek within it, no switch.
    modelSends(ActionSgnlVO::SEEK_TO_WAVEFORM_PART,
               ActionSgnlVO::PayloadMap{{"waveFormIndex", 0}, {"part", partOf("upper", 0)}});
    EXPECT_EQ(view->activeMedia()->id, "upper");
}

TEST_F(DocMediatorTest, GraphAndVideoActionsFadeTheHalo) {
    showDuo();
    test.advance(0.1);
    EXPECT_DOUBLE_EQ(view->halo()->opacity(), 1) << "a section with waveforms shows its halo at once";
    EXPECT_FALSE(view->videoUI()->isVisible()) << "the film is not drawn under the opaque halo";
    modelSends(ActionSgnlVO::SHOW_VIDEO);
    // Only the start of the fade: the film has to be drawn as soon as the halo is no longer
    // opaque, not at the end.
    test.advance(0.1);
    EXPECT_TRUE(view->videoUI()->isVisible()) << "the film shows through as the halo fades";
    // With the 0.1 s already run, this goes past the end of the fade.
    test.advance(DocView::GRAPH_FADE);
    EXPECT_DOUBLE_EQ(view->halo()->opacity(), 0);
    modelSends(ActionSgnlVO::SHOW_GRAPH);
    test.advance(DocView::GRAPH_FADE);
    EXPECT_DOUBLE_EQ(view->halo()->opacity(), 1);
}
} // namespace
