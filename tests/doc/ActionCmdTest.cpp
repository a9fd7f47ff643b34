/*
 * Checks what the model does for each action sent on ActionSgnl. The dispatch runs ActionCmd,
 * which either calls the model or passes the record on, and the signals the model then sends are
 * gathered in emitted, whose names types() lists. Navigating also fills emitted, so tests clear it
 * between setting up a section and acting.
 */
#include "DocModelFixture.h"

#include "doc/ActionCmd.h"
#include "doc/ActionSgnl.h"
#include "engine/context/SignalCommandMap.h"
#include "support/LogCapture.h"
#include "waveform_data/CuePointVO.h"

namespace {
// The wiring of the application: ActionSgnl runs ActionCmd with the registered model.
class ActionCmdTest : public DocModelFixture {
protected:
    void SetUp() override {
        DocModelFixture::SetUp();
        // The fixture already owns the model, so this pointer gets a deleter that does nothing; a
        // normal one would delete the model twice.
        shared = std::shared_ptr<DocModel>(model.get(), [](DocModel*) {});
        // The injector hands out shared pointers, hence the wrapper; the model has to be mapped
        // before an action makes the command ask for it.
        injector.mapValue(shared);
        commands.mapSignalClass<ActionSgnl, ActionCmd>();
        loadContent();
    }

    void act(const QString& type, std::any data = {}) {
        injector.get<ActionSgnl>()->dispatch(std::make_shared<ActionSgnlVO>(type, std::move(data)));
    }

    // The cue point refers to its stream by a bare pointer into the loaded content, and that
    // stream is what ties it to a section. The index must exist, as it is not checked.
    std::shared_ptr<CuePointVO> cuePointOf(const QString& sectionId, int video, const QString& name) {
        return std::make_shared<CuePointVO>(section(sectionId)->videoElements[size_t(video)].get(), 1, name,
                                            0);
    }

    std::shared_ptr<DocModel> shared;
    SignalCommandMap commands{injector};
};

TEST_F(ActionCmdTest, TheEndOfASectionWithAnAudioPayloadMovesOnAsWithNone) {
    act(ActionSgnlVO::CURRENT_SECTION_ENDED);
    EXPECT_EQ(model->currentSection(), section("a"));
    model->navigateToSection(section("d"));
    emitted.clear();
    LogCapture log;
    // The payload is an audio element, so it names no stream that the next section could carry on
    // from.
    act(ActionSgnlVO::CURRENT_SECTION_ENDED, std::shared_ptr<ElementVO>(section("d")->audioElement));
    EXPECT_EQ(types(), QStringList({"showNextSection"}));
    EXPECT_EQ(section("e")->videoElements[0]->id, "D.flv");
    EXPECT_TRUE(log.containsInOrder({"current section ended", ">>> load section"}));
}

TEST_F(ActionCmdTest, CuePointsOfTheCurrentSectionSteerIt) {
    model->navigateToSection(section("b"));
    emitted.clear();
    LogCapture log;
    // The stream belongs to section a while b is current, so the cue point is dropped without even
    // a log line.
    act(ActionSgnlVO::CUEPOINT_ATTAINED, cuePointOf("a", 0, "anything"));
    EXPECT_TRUE(emitted.empty()) << "another section's stream";
    EXPECT_TRUE(log.lines().isEmpty());

    // Names are put in lower case before they are compared or sent on, so the case used in the
    // content does not matter.
    act(ActionSgnlVO::CUEPOINT_ATTAINED, cuePointOf("b", 1, "04B_RH_T_03"));
    ASSERT_EQ(types(), QStringList({"syncWaveFormWithCuePoint"}));
    EXPECT_EQ(emitted[0]->dataAs<std::shared_ptr<CuePointVO>>()->name, "04b_rh_t_03");

    emitted.clear();
    // This cue point leaves only a log line; no signal goes to the screen.
    act(ActionSgnlVO::CUEPOINT_ATTAINED, cuePointOf("b", 0, "SHOW_VIDEO"));
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(log.containsInOrder({"cuepoint: show_video", "show video hint"}));

    act(ActionSgnlVO::CUEPOINT_ATTAINED, cuePointOf("b", 0, "END"));
    EXPECT_EQ(types(), QStringList({"showNextSection"})) << "\"end\" ends any section";
    EXPECT_EQ(section("c")->videoElements[0]->id, "H.flv") << "the stream whose cue point ended it";
}

TEST_F(ActionCmdTest, TheSectionsOwnEndCuePointEndsIt) {
    model->navigateToSection(section("b"));
    emitted.clear();
    act(ActionSgnlVO::CUEPOINT_ATTAINED, cuePointOf("b", 1, "04_RH_END"));
    EXPECT_EQ(model->currentSection(), section("c"));
    // The stream that ended b decides which one comes first in c: index 1 gives B.flv here, while
    // index 0 gives H.flv in the test above.
    EXPECT_EQ(section("c")->videoElements[0]->id, "B.flv");
}

TEST_F(ActionCmdTest, ClicksBecomeModelActions) {
    act(ActionSgnlVO::VIDEO_CLICKED);
    act(ActionSgnlVO::ACTIVE_WAVEFORM_CLICKED);
    act(ActionSgnlVO::GET_TOTAL_DURATION);
    EXPECT_EQ(types(), QStringList({"showGraph", "showVideo", "setTotalDuration"}));
    EXPECT_DOUBLE_EQ(emitted[2]->dataAs<double>(), 50);

    emitted.clear();
    model->navigateToSection(section("b"));
    FakeRenderer inactive;
    inactive.shown = section("b")->videoElements[1]->waveForm;
    // Navigating has just sent signals of its own, which would mix with those of the click.
    emitted.clear();
    // The casts make both entries IWaveFormRenderer pointers, one of them null, instead of a
    // nullptr_t and a FakeRenderer pointer.
    act(ActionSgnlVO::INACTIVE_WAVEFORM_CLICKED,
        ActionSgnlVO::PayloadMap{{"activeRenderer", static_cast<IWaveFormRenderer*>(nullptr)},
                                 {"inactiveRenderer", static_cast<IWaveFormRenderer*>(&inactive)}});
    EXPECT_EQ(types(), QStringList({"switchActiveWaveFormForward"}));
    emitted.clear();
    act(ActionSgnlVO::INACTIVE_WAVEFORM_CLICKED);
    EXPECT_TRUE(emitted.empty()) << "no payload: no lanes, no next part";

    const auto synthe = section("b")->videoElements[0]->waveForm->parts[1]->synthes[0];
    act(ActionSgnlVO::SYNTHE_CLICKED,
        ActionSgnlVO::PayloadMap{{"synthe", synthe}, {"section", section("b")}});
    // The order counts: old waveforms are cleared, then the seek is sent, and the pan view closes
    // last.
    EXPECT_EQ(types(), QStringList({"clearWaveforms", "seekToWaveformPart", "hidePanView"}));

    emitted.clear();
    act(ActionSgnlVO::NAVIGATE_TO_SECTION, section("d"));
    EXPECT_EQ(types(), QStringList({"clearWaveforms", "showNextSection"}));
}

TEST_F(ActionCmdTest, OtherActionsPassDownUnchanged) {
    // Kept so that the record sent on can be compared by address with the one dispatched.
    const auto record = std::make_shared<ActionSgnlVO>(ActionSgnlVO::HIDE_GENERAL_VIEW);
    injector.get<ActionSgnl>()->dispatch(record);
    // Starts after the first dispatch, so it holds only the lines of the three actions in the
    // loop.
    LogCapture log;
    // name() gives the constants as plain strings, since the list needs a single type for all its
    // entries.
    for (const QString& type : {ActionSgnlVO::SHOW_VIDEO_SYNTHES.name(),
                                ActionSgnlVO::HIDE_VIDEO_SYNTHES.name(), QString("unknown")})
        act(type);
    ASSERT_EQ(types(), QStringList({"hideGeneralView", "showVideoSynthes", "hideVideoSynthes", "unknown"}));
    EXPECT_EQ(emitted[0], record) << "the very same record";
    EXPECT_EQ(log.lines(), QStringList({"unknown action, passed on: unknown"}))
        << "known names pass silently";
}
} // namespace
