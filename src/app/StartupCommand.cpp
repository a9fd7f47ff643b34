/*
 * Runs start-up as one straight sequence on the root sprite and the shared models, ending with the
 * request for the splash.
 */
#include "app/StartupCommand.h"

#include "analytics_data/AnalyticsUtils.h"
#include "app/AppModel.h"
#include "app/MainContext.h"
#include "common/ResourceManager.h"
#include "core/SectionEngineContainer.h"
#include "doc/DocModel.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "engine/display/Stage.h"
#include "ui/SoundPreferences.h"

StartupCommand::StartupCommand(Injector& injector)
    : m_context(injector.get<MainContext>()), m_appModel(injector.get<AppModel>()),
      m_docModel(injector.get<DocModel>()) {}

void StartupCommand::execute() {
    Sprite* root = m_context->contextView();
    root->addChild(new SectionEngineContainer);
    const Stage* stage = root->stage();
    // A root that is not on a stage gives a size of 0 by 0.
    m_appModel->setStartupParams(stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0);
    m_appModel->loadConfig("QEL_SO");
    // Takes the record after loadConfig(), and the signal pointer that startApp() set before the
    // context existed.
    AnalyticsUtils::start(m_appModel->record(), AppModel::networkStatusSgnl);
    SoundPreferences::start(m_appModel->record());
    m_appModel->setLanguages();
    // The edition shown, which on a desktop run without a language is not the stored one.
    Log::debug("language: " + ResourceManager::language);
    m_docModel->initData();
    // The poster need not wait for the content: SplashMediator checks at each frame whether the
    // loads have ended.
    m_appModel->startIntro();
}
