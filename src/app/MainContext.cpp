/*
 * Wires the application in one pass from the constructor: shared objects go into the injector
 * first, then signals are tied to commands and views to mediators, and startupComplete closes the
 * sequence. From then on control flows through these maps: a dispatched signal reaches its
 * command, and a view entering the display gets its mediator, both finding what they share in the
 * injector.
 */
#include "app/MainContext.h"

#include "app/AppModel.h"
#include "app/SplashMediator.h"
#include "app/SplashView.h"
#include "app/StartupCommand.h"
#include "common/Options.h"
#include "core/BackInHistoryCmd.h"
#include "core/BackInHistrorySgnl.h"
#include "core/ChangeHistoryDataCmd.h"
#include "core/ChangeHistoryDataSgnl.h"
#include "core/ChangeLanguageCmd.h"
#include "core/ChangeLanguageSgnl.h"
#include "core/ChangeSectionCmd.h"
#include "core/ChangeSectionSgnl.h"
#include "core/DirectChangeDataSgnl.h"
#include "core/LoadAsynchDataCmd.h"
#include "core/LoadAsynchDataService.h"
#include "core/LoadAsynchDataSgnl.h"
#include "core/LoadDataService.h"
#include "core/LoadLanguageParser.h"
#include "core/SectionChangedCmd.h"
#include "core/SectionChangedSgnl.h"
#include "core/SectionEngineContainer.h"
#include "core/SectionEngineMediator.h"
#include "core/SectionEngineModel.h"
#include "doc/ActionCmd.h"
#include "doc/ActionSgnl.h"
#include "doc/DocMediator.h"
#include "doc/DocModel.h"
#include "doc/DocView.h"
#include "engine/Log.h"

MainContext::MainContext(Sprite* contextView) : Context(contextView) {
    // Called from the constructor body, when the Context part is already built; the virtual call
    // resolves to this class's own startup.
    startup();
}

void MainContext::startup() {
    mapSharedObjects();
    mapStartupCommand<StartupCommand>();
    mapCommands();
    mapMediators();
    Log::debug("MAIN CONTEXT READY");
    // Nothing here waits for the options, hence the empty callback; AppModel::loadConfig passes
    // one that acts on them.
    Options::init([] {});
    startupComplete();
}

void MainContext::mapSharedObjects() {
    // The context is registered with a deleter that does nothing: QELMain owns it through a
    // unique_ptr, and the injector's pointer must not delete it again.
    Injector& in = injector();
    // The start-up command reaches the context view through the context itself.
    in.mapValue(std::shared_ptr<MainContext>(this, [](MainContext*) {}));
    in.mapValue(std::make_shared<SectionEngineModel>(in));
    // Signals are made on first request, by whoever asks first; never replaced.
    in.getOrCreate<SectionChangingSgnl>();
    in.getOrCreate<DirectChangeDataSgnl>();
    // The constructor takes its signals from the injector, so it shares the instance made just
    // above.
    in.mapValue(std::make_shared<AppModel>(in));
    in.mapValue(std::make_shared<DocModel>(in));
    // Registered under the interface type, which is what users must ask the injector for.
    in.mapValueAs<ILoadLanguageParser>(std::make_shared<LoadLanguageParser>());
    in.mapValueAs<ILoadDataService>(std::make_shared<LoadDataService>(in));
    in.mapValueAs<ILoadAsynchDataService>(std::make_shared<LoadAsynchDataService>(in));
}

void MainContext::mapCommands() {
    SignalCommandMap& map = signalCommandMap();
    map.mapSignalClass<ChangeSectionSgnl, ChangeSectionCmd>();
    map.mapSignalClass<SectionChangedSgnl, SectionChangedCmd>();
    map.mapSignalClass<BackInHistrorySgnl, BackInHistoryCmd>();
    map.mapSignalClass<ChangeLanguageSgnl, ChangeLanguageCmd>();
    map.mapSignalClass<LoadAsynchDataSgnl, LoadAsynchDataCmd>();
    map.mapSignalClass<ChangeHistoryDataSgnl, ChangeHistoryDataCmd>();
    map.mapSignalClass<ActionSgnl, ActionCmd>();
}

// Both section views are requested by name elsewhere: the splash by AppModel::startIntro, the
// documentary by SplashMediator.
void MainContext::mapMediators() {
    MediatorMap& map = mediatorMap();
    map.mapView<SectionEngineContainer, SectionEngineMediator>();
    map.mapView<SplashView, SplashMediator>();
    map.mapView<DocView, DocMediator>();
}
