/*
 * Handles one action per run: execute() compares its type and calls the DocModel, sends a new
 * action through the model, or hands the same record on. Cue points take a further step, which
 * finds their video in the current section and then ends the section or asks for the waveform to
 * be synchronised.
 */
#include "doc/ActionCmd.h"

#include "doc/DocModel.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "waveform/data/CuePointVO.h"
#include "waveform/data/IWaveFormRenderer.h"
#include "waveform/data/SyntheVO.h"

#include <algorithm>

namespace {
const QString END_CUE_POINT = QStringLiteral("end");
const QString SHOW_VIDEO_CUE_POINT = QStringLiteral("show_video");
} // namespace

ActionCmd::ActionCmd(Injector& injector, std::shared_ptr<ActionSgnlVO> data)
    : m_data(std::move(data)), m_docModel(injector.get<DocModel>()) {}

void ActionCmd::execute() {
    if (!m_data || !m_docModel)
        return;
    const QString& type = m_data->type;
    DocModel& model = *m_docModel;
    if (type == ActionSgnlVO::CURRENT_SECTION_ENDED) {
        Log::debug("current section ended");
        // An audio element counts as none: the model then looks for inherited media itself.
        model.loadNextSection(
            std::dynamic_pointer_cast<VideoVO>(m_data->dataAs<std::shared_ptr<ElementVO>>()));
    } else if (type == ActionSgnlVO::VIDEO_CLICKED) {
        Log::debug("video clicked");
        // The two clicks are opposites: the video asks for the graph, and the active waveform asks
        // for the video.
        model.dispatchSignal(std::make_shared<ActionSgnlVO>(ActionSgnlVO::SHOW_GRAPH));
    } else if (type == ActionSgnlVO::ACTIVE_WAVEFORM_CLICKED) {
        Log::debug("active waveform clicked");
        model.dispatchSignal(std::make_shared<ActionSgnlVO>(ActionSgnlVO::SHOW_VIDEO));
    } else if (type == ActionSgnlVO::INACTIVE_WAVEFORM_CLICKED) {
        // This payload is a set of named entries rather than one value, so the keys must match the
        // sender's.
        auto* active = m_data->entryAs<IWaveFormRenderer*>("activeRenderer");
        auto* inactive = m_data->entryAs<IWaveFormRenderer*>("inactiveRenderer");
        Log::debug("inactive waveform clicked");
        model.switchActiveVideo(active, inactive);
    } else if (type == ActionSgnlVO::CUEPOINT_ATTAINED) {
        onCuePointAttained();
    } else if (type == ActionSgnlVO::NAVIGATE_TO_SECTION) {
        Log::debug("navigate to section");
        model.navigateToSection(m_data->dataAs<std::shared_ptr<DocumentSectionVO>>());
    } else if (type == ActionSgnlVO::SYNTHE_CLICKED) {
        Log::debug(">>> synthe clicked");
        model.seekToSynthe(m_data->entryAs<std::shared_ptr<SyntheVO>>("synthe"),
                           m_data->entryAs<std::shared_ptr<DocumentSectionVO>>("section"));
    } else if (type == ActionSgnlVO::GET_TOTAL_DURATION) {
        // A question with a separate answer: the duration leaves in a new action, which
        // DocMediator turns into a call on the view.
        model.dispatchSignal(
            std::make_shared<ActionSgnlVO>(ActionSgnlVO::SET_TOTAL_DURATION, model.totalDuration()));
    } else {
        // The vocabulary decides only whether a line is logged; the record is passed on either
        // way.
        if (!ActionVocabulary::payloadOf(type))
            Log::debug("unknown action, passed on: " + type);
        model.dispatchSignal(m_data);
    }
}

void ActionCmd::onCuePointAttained() {
    DocModel& model = *m_docModel;
    const auto cuePoint = m_data->dataAs<std::shared_ptr<CuePointVO>>();
    const auto& section = model.currentSection();
    if (!cuePoint || !section)
        return;
    const auto& videos = section->videoElements;
    // The cue point is matched to its video by address. The search yields the shared pointer that
    // loadNextSection() is given, and a cue point whose video is not in the current section is
    // ignored.
    const auto video = std::find_if(videos.begin(), videos.end(), [&](const auto& candidate) {
        return candidate.get() == cuePoint->video;
    });
    if (video == videos.end())
        return;
    Log::debug("cuepoint: " + cuePoint->name);
    // Either the section's own end name or the general "end" closes the section. This is tested
    // first, so a section whose endCuePoint is "show_video" ends there instead of only logging the
    // hint.
    if (cuePoint->name == section->endCuePoint || cuePoint->name == END_CUE_POINT) {
        model.loadNextSection(*video);
    } else if (cuePoint->name == SHOW_VIDEO_CUE_POINT) {
        Log::debug("show video hint");
    } else {
        model.dispatchSignal(
            std::make_shared<ActionSgnlVO>(ActionSgnlVO::SYNC_WAVEFORM_WITH_CUEPOINT, cuePoint));
    }
}
