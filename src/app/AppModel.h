#pragma once

#include "common/Connectivity.h"
#include "engine/signal.h"

#include <QString>
#include <QVariantMap>
#include <any>
#include <memory>

class ChangeSectionSgnl;
class DirectChangeDataSgnl;
class Injector;
class SharedObject;

// The application model: the persisted record, the connectivity flag, the reference
// layout size, the languages and the first section request. One shared instance,
// created by the context; the connectivity flag, the network signal and the command
// line's choices are class-wide because the entry sets them before the context
// exists. Main thread only.
class AppModel {
public:
    static constexpr int REF_WIDTH = 640;
    static constexpr int REF_HEIGHT = 960;

    explicit AppModel(Injector& injector);
    ~AppModel();

    // The network monitor's signal, installed by the entry; may be absent.
    static inline Signal<bool>* networkStatusSgnl = nullptr;
    // The connectivity flag, kept in Connectivity so that views below the shell can read it.
    // While streaming it reads false from the options' reading until the network monitor
    // has reported on the server they name.
    static bool connected() { return Connectivity::connected(); }

    // The codes of the languages the documentary has an edition in, in the order offered.
    static QStringList languageCodes();
    // The command line's language for this run: it wins over the stored and the
    // system's, on desktop and mobile, and is never stored. Empty: the usual choice.
    static inline QString runLanguage;
    // The splash start that the command line presses for the viewer
    // (SplashView::START_NORMAL or START_FULLSCREEN); empty for none.
    static inline QString commandLineStart;

    void setStartupParams(int stageWidth, int stageHeight);
    void loadConfig(const QString& recordName);
    void setLanguages();
    QString getLanguage() const;
    void startIntro();
    void setLanguageData(const QVariantMap& texts, const QString& sectionName);
    void directChangeData(const std::any& value);

    int refWidth() const { return m_refWidth; }
    int refHeight() const { return m_refHeight; }
    double screenRatio() const { return m_screenRatio; }
    bool isFirstStart() const { return m_isFirstStart; }
    std::shared_ptr<SharedObject> record() const { return m_record; }

private:
    void onNetworkStatus(bool available);
    static void onOptionsLoaded();

    std::shared_ptr<ChangeSectionSgnl> m_changeSectionSgnl;
    std::shared_ptr<DirectChangeDataSgnl> m_directChangeDataSgnl;
    std::shared_ptr<SharedObject> m_record;
    int m_refWidth = 0;
    int m_refHeight = 0;
    double m_screenRatio = 1;
    bool m_isFirstStart = false;
    std::uint64_t m_networkListener = 0;
};
