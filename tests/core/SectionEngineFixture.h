/*
 * Provides the test bed of the section engine: recording views, a mediator that registers them,
 * and a fixture that maps signals, services and mediators before it puts the container on a test
 * stage. A test calls request, which dispatches a section change through the real commands, then
 * moves the stage's clock and looks at the container, the model and the recorded calls. The
 * recordings are static and shared by all views, so the fixture's constructor clears them.
 */
#pragma once

#include "LogCapture.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "core/BackInHistoryCmd.h"
#include "core/BackInHistrorySgnl.h"
#include "core/ChangeSectionCmd.h"
#include "core/ChangeSectionSgnl.h"
#include "core/LoadAsynchDataService.h"
#include "core/LoadDataService.h"
#include "core/SectionChangedCmd.h"
#include "core/SectionChangedSgnl.h"
#include "core/SectionEngineContainer.h"
#include "core/SectionEngineMediator.h"
#include "core/SectionEngineModel.h"
#include "core/SectionView.h"
#include "engine/context/MediatorMap.h"
#include "engine/context/SignalCommandMap.h"

#include <gtest/gtest.h>

// A section view that records the engine's calls, in order.
class RecordingView : public SectionView {
public:
    // One list for all instances, so that the order of calls between the outgoing and the incoming
    // view can be compared.
    static inline std::vector<std::pair<RecordingView*, QString>> calls;
    static inline std::vector<std::pair<double, double>> resizes;
    void load(std::shared_ptr<ViewVO> viewVO, std::function<void()> transition) override {
        // Recorded before the base class runs, so calls set off from inside it come later in the
        // list.
        calls.emplace_back(this, "load");
        SectionView::load(std::move(viewVO), std::move(transition));
    }
    void active() override {
        calls.emplace_back(this, "active");
        SectionView::active();
    }
    void unactive() override {
        calls.emplace_back(this, "unactive");
        SectionView::unactive();
    }
    void dispose() override {
        calls.emplace_back(this, "dispose");
        SectionView::dispose();
    }
    void onResize(double w, double h) override {
        resizes.emplace_back(w, h);
        SectionView::onResize(w, h);
    }
};
// Separate types, because the engine refuses a request for the class already on display and tests
// tell the views apart by dynamic_cast.
class PView : public RecordingView {};
class QView : public RecordingView {};
class RView : public RecordingView {};

// Registers a RecordingView subclass's mediator: it runs the view's onRegister.
template <class ViewT> class RegisteringMediator : public Mediator {
public:
    RegisteringMediator(ViewT* view, Injector&) : m_view(view) {}
    void onRegister() override { m_view->onRegister(); }

private:
    // Not owned; the view belongs to the display tree.
    ViewT* m_view;
};

// The section engine wired as the application wires it, on a windowless stage.
struct SectionEngineFixture : ::testing::Test {
    SectionEngineFixture() {
        RecordingView::calls.clear();
        RecordingView::resizes.clear();
        injector.mapValue(model);
        // Mapped under their interfaces, so a test can map another implementation in their place.
        injector.mapValueAs<ILoadDataService>(std::make_shared<LoadDataService>(injector));
        injector.mapValueAs<ILoadAsynchDataService>(asynch);
        commands.mapSignalClass<ChangeSectionSgnl, ChangeSectionCmd>();
        commands.mapSignalClass<SectionChangedSgnl, SectionChangedCmd>();
        commands.mapSignalClass<BackInHistrorySgnl, BackInHistoryCmd>();
        mediators.mapView<SectionEngineContainer, SectionEngineMediator>();
        mediators.mapView<PView, RegisteringMediator<PView>>();
        mediators.mapView<QView, RegisteringMediator<QView>>();
        mediators.mapView<RView, RegisteringMediator<RView>>();
        // Added last, so that whatever its arrival on the stage sets off finds the mappings above
        // in place.
        container = new SectionEngineContainer;
        ts.stage.root()->addChild(container);
    }

    template <class ViewT>
    std::shared_ptr<SectionVO> request(const QString& name, const QString& transition = "",
                                       double duration = 0.5, bool canBeMultiple = false,
                                       bool historicable = false) {
        // With the default empty transition the change is complete when dispatch returns; with an
        // animated one the test must advance the stage's clock.
        auto vo = std::make_shared<SectionVO>(ViewClassRef::of<ViewT>(name), name, std::make_shared<ViewVO>(),
                                              canBeMultiple, historicable, transition, duration);
        injector.get<ChangeSectionSgnl>()->dispatch(vo);
        return vo;
    }

    // Null while no view is installed, or when the installed view is not a RecordingView.
    RecordingView* currentView() const { return dynamic_cast<RecordingView*>(container->iView); }

    TestStage ts;
    // Declared before the members below, which receive it while they are being constructed.
    Injector injector;
    SignalCommandMap commands{injector};
    MediatorMap mediators{injector};
    std::shared_ptr<SectionEngineModel> model = std::make_shared<SectionEngineModel>(injector);
    std::shared_ptr<LoadAsynchDataService> asynch = std::make_shared<LoadAsynchDataService>(injector);
    // A plain pointer: the display tree holds the container, and a test that takes it off the
    // stage deletes it itself.
    SectionEngineContainer* container = nullptr;
};
