/*
 * Routes one action from the screen to the model. The action's type is looked up in a table whose
 * entries read the payload and call the model; several of them only answer with another action,
 * sent through the model's own dispatch. A type without an entry goes out through that same
 * dispatch as it came. Cue points take a longer path, since their effect depends on the section
 * now playing.
 */
#include "doc/ActionCmd.h"

#include "doc/DocModel.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/IWaveFormRenderer.h"
#include "waveform_data/SyntheVO.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {
const QString END_CUE_POINT = QStringLiteral("end");
const QString SHOW_VIDEO_CUE_POINT = QStringLiteral("show_video");

// The stream on screen reached `cuePoint`: its section's end loads the next one, another
// cue point moves the waveform to it.
void reachCuePoint(DocModel& model, const std::shared_ptr<CuePointVO>& cuePoint) {
    const auto& section = model.currentSection();
    if (!cuePoint || !section)
        return;
    const auto& videos = section->videoElements;
    // The video is matched by identity, not by content, so a cue point whose video is not among
    // the current section's is ignored, for instance one that comes after the section has changed.
    // The search also yields the shared pointer that loadNextSection takes, which the cue point's
    // own video member does not.
    const auto video = std::find_if(videos.begin(), videos.end(), [&](const auto& candidate) {
        return candidate.get() == cuePoint->video;
    });
    if (video == videos.end())
        return;
    Log::debug("cuepoint: " + cuePoint->name);
    // The name "end" closes a section even when the section names another end cue point. This test
    // comes first, so a section whose endCuePoint is "show_video" ends there instead of only
    // writing the hint below.
    if (cuePoint->name == section->endCuePoint || cuePoint->name == END_CUE_POINT) {
        model.loadNextSection(*video);
    } else if (cuePoint->name == SHOW_VIDEO_CUE_POINT) {
        Log::debug("show video hint");
    } else {
        model.dispatchSignal(
            std::make_shared<ActionSgnlVO>(ActionSgnlVO::SYNC_WAVEFORM_WITH_CUEPOINT, cuePoint));
    }
}

using ModelCall = std::function<void(DocModel&, const ActionSgnlVO&)>;

// The actions of the screen that the model acts on, each with its line of the log and
// its call; any other action passes on to the screen unchanged.
const std::map<QString, ModelCall>& modelCalls() {
    using A = ActionSgnlVO;
    // Built once, on the first call, and shared by later commands. Each type needs a single entry:
    // a second one with the same key would be silently ignored by the map.
    static const std::map<QString, ModelCall> calls = {
        {A::CURRENT_SECTION_ENDED,
         [](DocModel& model, const A& action) {
             Log::debug("current section ended");
             // An audio element counts as none: the model then looks for inherited media itself.
             model.loadNextSection(
                 std::dynamic_pointer_cast<VideoVO>(action.dataAs<std::shared_ptr<ElementVO>>()));
         }},
        {A::VIDEO_CLICKED,
         [](DocModel& model, const A&) {
             Log::debug("video clicked");
             model.dispatchSignal(std::make_shared<A>(A::SHOW_GRAPH));
         }},
        {A::ACTIVE_WAVEFORM_CLICKED,
         [](DocModel& model, const A&) {
             Log::debug("active waveform clicked");
             model.dispatchSignal(std::make_shared<A>(A::SHOW_VIDEO));
         }},
        {A::INACTIVE_WAVEFORM_CLICKED,
         [](DocModel& model, const A& action) {
             // The names and the pointer type must match what the sender put in the action, as
             // both entries are looked up by text and read as IWaveFormRenderer*.
             auto* active = action.entryAs<IWaveFormRenderer*>("activeRenderer");
             auto* inactive = action.entryAs<IWaveFormRenderer*>("inactiveRenderer");
             Log::debug("inactive waveform clicked");
             model.switchActiveVideo(active, inactive);
         }},
        {A::CUEPOINT_ATTAINED,
         [](DocModel& model, const A& action) {
             reachCuePoint(model, action.dataAs<std::shared_ptr<CuePointVO>>());
         }},
        {A::NAVIGATE_TO_SECTION,
         [](DocModel& model, const A& action) {
             Log::debug("navigate to section");
             model.navigateToSection(action.dataAs<std::shared_ptr<DocumentSectionVO>>());
         }},
        {A::SYNTHE_CLICKED,
         [](DocModel& model, const A& action) {
             Log::debug(">>> synthe clicked");
             model.seekToSynthe(action.entryAs<std::shared_ptr<SyntheVO>>("synthe"),
                                action.entryAs<std::shared_ptr<DocumentSectionVO>>("section"));
         }},
        {A::GET_TOTAL_DURATION,
         [](DocModel& model, const A&) {
             // The answer travels as an action of its own; DocMediator reads its payload as a
             // double and hands it to the view.
             model.dispatchSignal(std::make_shared<A>(A::SET_TOTAL_DURATION, model.totalDuration()));
         }},
    };
    return calls;
}
} // namespace

ActionCmd::ActionCmd(Injector& injector, std::shared_ptr<ActionSgnlVO> data)
    : m_data(std::move(data)), m_docModel(injector.get<DocModel>()) {}

void ActionCmd::execute() {
    if (!m_data || !m_docModel)
        return;
    const auto call = modelCalls().find(m_data->type);
    // A listed action stops here: the screen gets only what the model or the entry sends in its
    // place, not the action itself.
    if (call != modelCalls().end()) {
        call->second(*m_docModel, *m_data);
        return;
    }
    // The vocabulary only decides whether a line is logged. A known action without an entry and an
    // unknown one are both passed on.
    if (!ActionVocabulary::payloadOf(m_data->type))
        Log::debug("unknown action, passed on: " + m_data->type);
    m_docModel->dispatchSignal(m_data);
}
