#pragma once

#include "core/LanguageVO.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class SharedObject;

// The class-wide language module: the languages offered, the one chosen, and the
// per-section interface texts. Every operation but initialize() writes
// "[LanguageMod] error, the language has to be initialized first!" and does nothing
// (or answers empty) until initialize() ran. Main thread only.
class LanguageMod {
public:
    static inline bool isReady = false;

    static void initialize(std::shared_ptr<SharedObject> record);
    static void addLanguage(const QString& name, const QString& code);
    static void saveLanguage(const QString& code);
    static void load();
    // Makes `code` the language of this run without storing it: the record keeps what
    // load() stored. A code not offered is logged and changes nothing (false).
    static bool chooseForThisRun(const QString& code);
    static std::vector<LanguageVO> getLanguages();
    static int getSelectedLanguageIndex();
    static QString getLanguage();
    static void setLanguageData(const QVariantMap& sectionTexts);
    // The section's texts with every "global" text copied over them (and kept there).
    static QVariantMap getSectionLanguage(const QString& sectionName);

    // The operating system's interface language as a short code ("en", "fr", ...);
    // tests replace it.
    static void setSystemLanguage(const std::optional<QString>& code) { m_systemLanguage = code; }
    static QString systemLanguage();

    // Forgets everything, as before initialize() (tests start each case fresh).
    static void reset();

private:
    static bool checkInitialized();

    static inline std::shared_ptr<SharedObject> m_record;
    static inline bool m_initialized = false;
    static inline std::vector<LanguageVO> m_languages;
    static inline QMap<QString, int> m_codes;
    static inline int m_selectedIndex = 0;
    static inline QVariantMap m_sectionTexts;
    static inline std::optional<QString> m_systemLanguage;
};
