/*
 * Joins the documentary view to the two application-wide signals. Actions raised by the view are
 * forwarded to the action signal. In the other direction, records from the direct data signal are
 * sorted by type: an action is looked up in a table of calls on the view, and a network record
 * shows or hides the connection pop-up. Registration attaches both routes before it asks for the
 * first section and the total duration.
 */
#include "doc/DocMediator.h"

#include "common/Connectivity.h"
#include "common/NetworkStateVO.h"
#include "core/DirectChangeDataSgnl.h"
#include "doc/ActionSgnl.h"
#include "doc/DocModel.h"
#include "doc/DocView.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "waveform_data/CuePointVO.h"

#include <functional>
#include <map>

DocMediator::DocMediator(DocView* view, Injector& injector)
    : m_view(view), m_actionSgnl(injector.getOrCreate<ActionSgnl>()),
      m_directChangeDataSgnl(injector.getOrCreate<DirectChangeDataSgnl>()),
      m_docModel(injector.get<DocModel>()) {}

DocMediator::~DocMediator() {
    // The listener holds a bare this, so it must be off the signal before the mediator is gone,
    // also when preRemove was not called.
    m_directChangeDataSgnl->remove(m_directDataListener);
}

void DocMediator::onRegister() {
    // The model is handed over first, so that the view already has it when its own onRegister
    // runs.
    m_view->setDocModel(m_docModel);
    m_view->onRegister();
    m_directDataListener =
        m_directChangeDataSgnl->add([this](const std::any& value) { onDirectData(value); });
    // The screen's signal ends with the screen, and its listeners with it.
    m_view->cmdActionSgnl()->add([actionSgnl = m_actionSgnl](const std::shared_ptr<ActionSgnlVO>& action) {
        // The lambda holds its own copy of m_actionSgnl and not this, so forwarding does not
        // depend on the mediator's members.
        actionSgnl->dispatch(action);
    });
    // Both listeners must be attached by now: whatever these two requests set off at once would
    // otherwise find nobody listening. The duration request goes through ActionCmd, which has the
    // model answer with SET_TOTAL_DURATION, and that entry below calls setTotalDuration.
    m_view->requestNextSection();
    m_actionSgnl->dispatch(std::make_shared<ActionSgnlVO>(ActionSgnlVO::GET_TOTAL_DURATION));
}

void DocMediator::preRemove() {
    m_directChangeDataSgnl->remove(m_directDataListener);
    // Forgets the id, so that the destructor does not use the old one a second time.
    m_directDataListener = 0;
}

void DocMediator::onDirectData(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: a value stored as std::shared_ptr<ActionSgnlVO> is ignored here, although the record
    // derives from AbstractSgnlVO, so senders must store the base pointer.
    const auto* record = std::any_cast<std::shared_ptr<AbstractSgnlVO>>(&value);
    if (!record || !*record)
        return;
    if (const auto action = std::dynamic_pointer_cast<ActionSgnlVO>(*record)) {
        onAction(*action);
    } else if (std::dynamic_pointer_cast<NetworkStateVO>(*record)) {
        // The record only tells that something changed. The state itself is asked of Connectivity
        // now, so a record that comes late still leads to the pop-up that fits the present state.
        if (Connectivity::connected())
            m_view->hideNetConnectionPopUp();
        else
            m_view->showNetConnectionPopUp();
    }
}

namespace {
using ScreenCall = std::function<void(DocView&, const ActionSgnlVO&)>;

// The model's actions that the screen acts on, each with its line of the log and its
// call; any other action changes nothing on the screen.
const std::map<QString, ScreenCall>& screenCalls() {
    using A = ActionSgnlVO;
    // Built on the first action and kept. The payload type read in an entry has to be the one the
    // sender stored, for instance int for SWITCH_ACTIVE_VIDEO_FORWARD and double for
    // SET_TOTAL_DURATION.
    static const std::map<QString, ScreenCall> calls = {
        {A::SHOW_NEXT_SECTION,
         [](DocView& view, const A& action) {
             Log::debug("show next section");
             view.showSection(action.dataAs<std::shared_ptr<DocumentSectionVO>>());
         }},
        {A::SHOW_VIDEO,
         [](DocView& view, const A&) {
             Log::debug("show video");
             view.showVideo();
         }},
        {A::SHOW_GRAPH,
         [](DocView& view, const A&) {
             Log::debug("show graph");
             view.showGraph();
         }},
        {A::SHOW_CURTAIN,
         [](DocView&, const A&) {
             Log::debug("show curtain. Nothing happens yet.");
         }},
        {A::SHOW_INACTIVE_VIDEO,
         [](DocView& view, const A&) {
             Log::debug("show inactive video");
             view.showInactiveVideo();
         }},
        {A::SHOW_ACTIVE_VIDEO,
         [](DocView& view, const A&) {
             Log::debug("show active video");
             view.showActiveVideo();
         }},
        {A::SYNC_WAVEFORM_WITH_CUEPOINT,
         [](DocView& view, const A& action) {
             const auto cuePoint = action.dataAs<std::shared_ptr<CuePointVO>>();
             // A null cue point is guarded for the log line only; the view is called with it all
             // the same.
             Log::debug("sync waveform with cuePoint " + (cuePoint ? cuePoint->name : QString()));
             view.syncWaveFormWithCuePoint(cuePoint);
         }},
        {A::SWITCH_ACTIVE_VIDEO_FORWARD,
         [](DocView& view, const A& action) {
             Log::debug("switch active video forward");
             view.switchTrackForward(action.dataAs<int>());
         }},
        {A::SWITCH_ACTIVE_VIDEO_BACK,
         [](DocView& view, const A&) {
             Log::debug("switch active video back");
             view.switchTrackBack();
         }},
        {A::SWITCH_BACK_TIMER_COMPLETE,
         [](DocView& view, const A&) {
             Log::debug("switch timer complete");
             view.resumePausedWaveForm();
         }},
        {A::SHOW_GENERAL_VIEW,
         [](DocView& view, const A&) {
             Log::debug("show general view");
             view.showGeneralView();
         }},
        {A::HIDE_GENERAL_VIEW,
         [](DocView& view, const A&) {
             Log::debug("hide general view");
             view.hideGeneralView();
         }},
        {A::CLEAR_WAVEFORMS,
         [](DocView& view, const A&) {
             Log::debug("clear waveforms");
             view.clearWaveforms();
         }},
        {A::SEEK_TO_WAVEFORM_PART,
         [](DocView& view, const A& action) {
             Log::debug("seek to waveform part");
             Log::debug("hidePanView");
             // The seek comes before the panning stops, and unlike HIDE_PAN_VIEW this entry does
             // not clear the waveforms, one of which has just been sought.
             view.seekToWaveFormPart(action.entryAs<int>("waveFormIndex"),
                                     action.entryAs<WaveFormPartVO*>("part"));
             view.stopPanning();
         }},
        {A::HIDE_PAN_VIEW,
         [](DocView& view, const A&) {
             Log::debug("hidePanView");
             view.stopPanning();
             view.clearWaveforms();
         }},
        {A::START_PAN,
         [](DocView& view, const A&) {
             view.startPanning(0);
         }},
        {A::SET_TOTAL_DURATION,
         [](DocView& view, const A& action) {
             view.setTotalDuration(action.dataAs<double>());
         }},
    };
    return calls;
}
} // namespace

void DocMediator::onAction(const ActionSgnlVO& action) {
    // A type without an entry, such as VIDEO_CLICKED, is dropped without a log line, whereas
    // ActionCmd passes on what it does not list.
    const auto call = screenCalls().find(action.type);
    if (call != screenCalls().end())
        call->second(*m_view, action);
}
