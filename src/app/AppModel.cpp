#include "app/AppModel.h"

#include "app/NetworkMonitor.h"
#include "app/SplashView.h"
#include "common/DeviceUtils.h"
#include "common/NetworkStateVO.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "core/ChangeSectionSgnl.h"
#include "core/DirectChangeDataSgnl.h"
#include "core/LanguageMod.h"
#include "core/SectionEngineTransitions.h"
#include "core/SectionNameList.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "engine/io/SharedObject.h"
#include "engine/net/HttpGet.h"

namespace {
// Built on the first call and shared by languageCodes and setLanguages, so both give the same
// languages in the same order.
const std::vector<LanguageVO>& languages() {
    static const std::vector<LanguageVO> offered{{"English", "en"}, {"Français", "fr"}};
    return offered;
}
} // namespace

AppModel::AppModel(Injector& injector)
    : m_changeSectionSgnl(injector.getOrCreate<ChangeSectionSgnl>()),
      m_directChangeDataSgnl(injector.getOrCreate<DirectChangeDataSgnl>()) {}

// The listener captures this, so it must not outlive the model. An id of 0 means loadConfig never
// subscribed.
AppModel::~AppModel() {
    if (networkStatusSgnl && m_networkListener)
        networkStatusSgnl->remove(m_networkListener);
}

void AppModel::setStartupParams(int stageWidth, int stageHeight) {
    m_refWidth = REF_WIDTH;
    m_refHeight = REF_HEIGHT;
    // Only the width counts: a stage 960 wide gives 1.5. Without the cast the integer division
    // would give 1.
    m_screenRatio = static_cast<double>(stageWidth) / REF_WIDTH;
}

void AppModel::loadConfig(const QString& recordName) {
    m_record = SharedObject::getLocal(recordName);
    m_isFirstStart = !m_record->has("isFirstStart");
    // Dropped before setLanguages passes this same record to LanguageMod, so a language kept from
    // an earlier run is not found there.
    m_record->remove("language");
    Options::init([] {
        Log::debug("---> OPTIONS LOADED");
        onOptionsLoaded();
    });
    // The signal pointer must be set by now: it is looked at once, and a signal installed later
    // would not be followed.
    if (networkStatusSgnl)
        m_networkListener = networkStatusSgnl->add([this](bool available) { onNetworkStatus(available); });
}

// The probe and beacon addresses come from the options file: the network is first
// probed now, against the configured server, and until that probe answers a streamed
// start could find nothing to play, so the flag says unreachable meanwhile (streaming
// off, it reads true whatever it holds). The mobile start beacon goes now that its
// address is known.
void AppModel::onOptionsLoaded() {
    if (networkStatusSgnl) {
        Connectivity::setConnected(false);
        NetworkMonitor::probe();
    }
    if (DeviceUtils::isMobile() && !Options::beaconURL.isEmpty())
        HttpGet::fire(Options::beaconURL);
}

void AppModel::onNetworkStatus(bool available) {
    // Set before the dispatch, because listeners such as SplashMediator read the flag, not the
    // record, when the notice reaches them.
    Connectivity::setConnected(available);
    Log::debug(available ? ">>>>>>>> NETWORK AVAILABLE !" : ">>>>>>>> NO NETWORK ! ");
    // The cast to the base pointer matters: any_cast matches the exact type, so listeners asking
    // for an AbstractSgnlVO pointer would miss a NetworkStateVO one.
    directChangeData(std::shared_ptr<AbstractSgnlVO>(std::make_shared<NetworkStateVO>(available)));
}

QStringList AppModel::languageCodes() {
    QStringList codes;
    for (const LanguageVO& language : languages())
        codes << language.abbr;
    return codes;
}

void AppModel::setLanguages() {
    LanguageMod::initialize(m_record);
    for (const LanguageVO& language : languages())
        LanguageMod::addLanguage(language.name, language.abbr);
    // The languages are added before the load, and the run's own choice comes after it so that it
    // has the last word.
    LanguageMod::load();
    if (!runLanguage.isEmpty())
        LanguageMod::chooseForThisRun(runLanguage);
    // The desktop shows the French edition unless the run asks for a language.
    const bool chosen = DeviceUtils::isMobile() || !runLanguage.isEmpty();
    ResourceManager::setLocalisation(chosen ? LanguageMod::getLanguage() : QString("fr"));
}

QString AppModel::getLanguage() const {
    return LanguageMod::getLanguage();
}

void AppModel::startIntro() {
    m_changeSectionSgnl->dispatch(std::make_shared<SectionVO>(
        ViewClassRef::of<SplashView>("SplashView"), SectionNameList::SPLASH, std::make_shared<ViewVO>(),
        false, false, SectionEngineTransitions::ALPHA, 0.5));
}

void AppModel::setLanguageData(const QVariantMap& texts, const QString& sectionName) {
    LanguageMod::setLanguageData(texts);
    // Two notices go out in this order: the section's texts, then a plain bool that says the
    // application is ready.
    directChangeData(LanguageMod::getSectionLanguage(sectionName));
    directChangeData(true);
}

void AppModel::directChangeData(const std::any& value) {
    m_directChangeDataSgnl->dispatch(value);
}
