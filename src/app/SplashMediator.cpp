#include "app/SplashMediator.h"

#include <QDir>
#include <QUrl>
#include <utility>

#include "app/AppModel.h"
#include "app/SplashView.h"
#include "common/DeviceUtils.h"
#include "common/NetworkStateVO.h"
#include "common/ResourceManager.h"
#include "core/ChangeSectionSgnl.h"
#include "core/DirectChangeDataSgnl.h"
#include "core/SectionEngineModel.h"
#include "core/SectionEngineTransitions.h"
#include "core/SectionNameList.h"
#include "doc/DocModel.h"
#include "doc/DocView.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"
#include "media/StreamVideoPlayer.h"
#include "media/WarmPlayers.h"

SplashMediator::SplashMediator(SplashView* view, Injector& injector)
    : m_view(view), m_changeSectionSgnl(injector.getOrCreate<ChangeSectionSgnl>()),
      m_directChangeDataSgnl(injector.getOrCreate<DirectChangeDataSgnl>()),
      m_docModel(injector.get<DocModel>()), m_sectionEngine(injector.get<SectionEngineModel>()) {}

SplashMediator::~SplashMediator() {
    // A view destroyed while displayed sends its leave notice from its Sprite part,
    // whose signals are all that is left of it then.
    m_view->eventSgnl.remove(m_startListener);
    m_directChangeDataSgnl->remove(m_directDataListener);
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    FrameDriver::current().frameSgnl.remove(m_pressListener);
}

void SplashMediator::onRegister() {
    m_view->onRegister();
    m_directDataListener =
        m_directChangeDataSgnl->add([this](const std::any& value) { onDirectData(value); });
    m_startListener = m_view->eventSgnl.add([this](DisplayEvent& event) {
        if (event.type == SplashView::START_FULLSCREEN || event.type == SplashView::START_NORMAL)
            onStart(event.type);
    });
    m_frameListener = FrameDriver::current().frameSgnl.add([this] { watchLoads(); });
    // The command line's start is spent here: a run asks for it once.
    if (!AppModel::commandLineStart.isEmpty())
        keepStart(std::exchange(AppModel::commandLineStart, QString()));
}

void SplashMediator::keepStart(const QString& notice) {
    m_pendingStart = notice;
    if (!m_pressListener)
        m_pressListener = FrameDriver::current().frameSgnl.add([this] { pressPendingStart(); });
}

// Pressed as the poster's button would be, so that the start takes the road of a
// viewer's, once the splash's own change has ended (the section engine refuses
// requests while a change runs) and the network is usable.
void SplashMediator::pressPendingStart() {
    if (m_view->controlsReady() && takesStarts())
        m_view->sendStart(m_pendingStart);
}

void SplashMediator::dropPendingStart() {
    FrameDriver::current().frameSgnl.remove(m_pressListener);
    m_pressListener = 0;
    m_pendingStart.clear();
}

// The loads end between frames; once they all have, a content file that could not
// be read leaves the viewer nothing to start, and the poster tells why.
void SplashMediator::watchLoads() {
    if (!ResourceManager::assetsLoaded())
        return;
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    if (m_docModel && m_docModel->contentError())
        m_view->showMessage(contentErrorMessage(*m_docModel->contentError()));
    else
        warmPlayers();
}

// While the poster shows, the players open the film the programme starts with.
void SplashMediator::warmPlayers() const {
    const auto first = m_docModel ? m_docModel->configuredFirstSection() : nullptr;
    if (first && !first->videoElements.empty())
        WarmPlayers::warmUp(StreamVideoPlayer::chooseSource(first->videoElements.front()->src()));
}

// In the viewer's language, then the file as its maker knows it (a path, not an
// address), the line where known and the reader's own words.
QString SplashMediator::contentErrorMessage(const ReadProblemVO& why) {
    const QUrl address(why.file);
    ReadProblemVO shown = why;
    if (address.isLocalFile())
        shown.file = QDir::toNativeSeparators(address.toLocalFile());
    const QString sentence =
        ResourceManager::language == "en"
            ? "The documentary cannot start: its content file could not be read."
            : "Le documentaire ne peut pas démarrer : son fichier de contenu est illisible.";
    return sentence + "\n" + shown.describe();
}

bool SplashMediator::takesStarts() const {
    return AppModel::connected() && readyButForTheNetwork();
}

// The section engine refuses requests while a change runs (the splash's own fade-in):
// a start then would switch to full screen and request nothing.
bool SplashMediator::readyButForTheNetwork() const {
    return ResourceManager::assetsLoaded() && !m_sectionEngine->isSectionChanging() &&
           !(m_docModel && m_docModel->contentError());
}

// Without the network the documentary would stream nothing: the start waits for it.
void SplashMediator::onStart(const QString& notice) {
    if (!readyButForTheNetwork())
        return;
    if (!AppModel::connected()) {
        keepStart(notice);
        return;
    }
    dropPendingStart();
    Log::moment("Poster: start taken");
    Stage* stage = m_view->stage();
    // Every file is read by now, the options among them.
    if (stage)
        stage->setScaleReference(DeviceUtils::windowScaleReference());
    if (notice == SplashView::START_FULLSCREEN && !DeviceUtils::isMobile() && stage)
        stage->setDisplayState(stage->interactiveFullScreenAllowed()
                                   ? Stage::DisplayState::FullScreenInteractive
                                   : Stage::DisplayState::FullScreen);
    m_changeSectionSgnl->dispatch(std::make_shared<SectionVO>(
        ViewClassRef::of<DocView>("DocView"), SectionNameList::DOC, std::make_shared<ViewVO>(), true, true,
        SectionEngineTransitions::ALPHA, 2));
}

void SplashMediator::onDirectData(const std::any& value) {
    // The application-ready notice (a bool) starts nothing: the poster waits for
    // the viewer's choice.
    const auto* record = std::any_cast<std::shared_ptr<AbstractSgnlVO>>(&value);
    if (!record || !std::dynamic_pointer_cast<NetworkStateVO>(*record))
        return;
    if (AppModel::connected())
        m_view->hideNetConnectionPopUp();
    else
        m_view->showNetConnectionPopUp();
}
