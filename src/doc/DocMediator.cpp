/*
 * Links the document screen with the application's signals in both directions. Actions from the
 * view's own signal go out on the shared ActionSgnl; records arriving on DirectChangeDataSgnl are
 * sorted by type and become calls on the view. Nothing flows before onRegister(), and preRemove()
 * or the destructor takes the direct data listener off again.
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
#include "waveform/data/CuePointVO.h"

// The signals are created on first demand, so whoever asks first shares the instance with later
// users; the model is only looked up.
DocMediator::DocMediator(DocView* view, Injector& injector)
    : m_view(view), m_actionSgnl(injector.getOrCreate<ActionSgnl>()),
      m_directChangeDataSgnl(injector.getOrCreate<DirectChangeDataSgnl>()),
      m_docModel(injector.get<DocModel>()) {}

DocMediator::~DocMediator() {
    // Covers a mediator destroyed without preRemove(). The listener captures this, so it must not
    // outlive the mediator.
    m_directChangeDataSgnl->remove(m_directDataListener);
}

void DocMediator::onRegister() {
    // The view has its model before its own onRegister() runs, and both listeners are connected
    // before the first section is requested, so that actions raised by the request find them.
    m_view->setDocModel(m_docModel);
    m_view->onRegister();
    m_directDataListener =
        m_directChangeDataSgnl->add([this](const std::any& value) { onDirectData(value); });
    // The screen's signal ends with the screen, and its listeners with it.
    m_view->cmdActionSgnl()->add([actionSgnl = m_actionSgnl](const std::shared_ptr<ActionSgnlVO>& action) {
        // The lambda holds the shared signal rather than the mediator, so forwarding does not
        // depend on the mediator's lifetime.
        actionSgnl->dispatch(action);
    });
    m_view->requestNextSection();
    m_actionSgnl->dispatch(std::make_shared<ActionSgnlVO>(ActionSgnlVO::GET_TOTAL_DURATION));
}

void DocMediator::preRemove() {
    m_directChangeDataSgnl->remove(m_directDataListener);
    m_directDataListener = 0;
}

void DocMediator::onDirectData(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: the value must hold a shared_ptr to AbstractSgnlVO, as one to ActionSgnlVO would be
    // ignored even though it derives from it.
    const auto* record = std::any_cast<std::shared_ptr<AbstractSgnlVO>>(&value);
    if (!record || !*record)
        return;
    if (const auto action = std::dynamic_pointer_cast<ActionSgnlVO>(*record)) {
        onAction(*action);
    } else if (std::dynamic_pointer_cast<NetworkStateVO>(*record)) {
        // The record serves only as a notice; the state is read from Connectivity, so the pop-up
        // follows the state at this moment.
        if (Connectivity::connected())
            m_view->hideNetConnectionPopUp();
        else
            m_view->showNetConnectionPopUp();
    }
}

void DocMediator::onAction(const ActionSgnlVO& action) {
    using A = ActionSgnlVO;
    // A type without a branch below is ignored without a log line.
    const QString& type = action.type;
    DocView& view = *m_view;
    if (type == A::SHOW_NEXT_SECTION) {
        Log::debug("show next section");
        view.showSection(action.dataAs<std::shared_ptr<DocumentSectionVO>>());
    } else if (type == A::SHOW_VIDEO) {
        Log::debug("show video");
        view.showVideo();
    } else if (type == A::SHOW_GRAPH) {
        Log::debug("show graph");
        view.showGraph();
    } else if (type == A::SHOW_CURTAIN) {
        Log::debug("show curtain. Nothing happens yet.");
    } else if (type == A::SHOW_INACTIVE_VIDEO) {
        Log::debug("show inactive video");
        view.showInactiveVideo();
    } else if (type == A::SHOW_ACTIVE_VIDEO) {
        Log::debug("show active video");
        view.showActiveVideo();
    } else if (type == A::SYNC_WAVEFORM_WITH_CUEPOINT) {
        const auto cuePoint = action.dataAs<std::shared_ptr<CuePointVO>>();
        // A null cue point is logged with an empty name and still handed to the view.
        Log::debug("sync waveform with cuePoint " + (cuePoint ? cuePoint->name : QString()));
        view.syncWaveFormWithCuePoint(cuePoint);
    } else if (type == A::SWITCH_ACTIVE_VIDEO_FORWARD) {
        Log::debug("switch active video forward");
        view.switchTrackForward(action.dataAs<int>());
    } else if (type == A::SWITCH_ACTIVE_VIDEO_BACK) {
        Log::debug("switch active video back");
        view.switchTrackBack();
    } else if (type == A::SWITCH_BACK_TIMER_COMPLETE) {
        Log::debug("switch timer complete");
        view.resumePausedWaveForm();
    } else if (type == A::SHOW_GENERAL_VIEW) {
        Log::debug("show general view");
        view.showGeneralView();
    } else if (type == A::HIDE_GENERAL_VIEW) {
        Log::debug("hide general view");
        view.hideGeneralView();
    } else if (type == A::CLEAR_WAVEFORMS) {
        Log::debug("clear waveforms");
        view.clearWaveforms();
    } else if (type == A::SEEK_TO_WAVEFORM_PART) {
        Log::debug("seek to waveform part");
        Log::debug("hidePanView");
        // Seeking ends the panning but keeps the waveforms, whereas HIDE_PAN_VIEW also clears
        // them.
        view.seekToWaveFormPart(action.entryAs<int>("waveFormIndex"),
                                action.entryAs<WaveFormPartVO*>("part"));
        view.stopPanning();
    } else if (type == A::HIDE_PAN_VIEW) {
        Log::debug("hidePanView");
        view.stopPanning();
        view.clearWaveforms();
    } else if (type == A::SET_TOTAL_DURATION) {
        // The answer to the GET_TOTAL_DURATION sent at the end of onRegister().
        view.setTotalDuration(action.dataAs<double>());
    }
}
