/*
 * Keeps the offered languages, the chosen index and the section texts as class-wide state.
 * Languages are added after initialize(), then load() picks one: the stored index if there is one,
 * else the system language, else the first added. That order matters, because load() can only
 * match codes already added. Texts arrive separately and are merged with the global ones when a
 * section asks for them.
 */
#include "core/LanguageMod.h"

#include "engine/Log.h"
#include "engine/io/SharedObject.h"

#include <QLocale>

namespace {
const QString LANGUAGE_KEY = QStringLiteral("language");
const QString GLOBAL_TEXTS = QStringLiteral("global");
} // namespace

bool LanguageMod::checkInitialized() {
    if (!m_initialized)
        Log::debug("[LanguageMod] error, the language has to be initialized first!");
    return m_initialized;
}

void LanguageMod::initialize(std::shared_ptr<SharedObject> record) {
    m_record = std::move(record);
    // Only the language list is emptied here; the selected index and the section texts stay until
    // reset().
    m_languages.clear();
    m_codes.clear();
    m_initialized = true;
}

void LanguageMod::addLanguage(const QString& name, const QString& code) {
    if (!checkInitialized())
        return;
    m_languages.emplace_back(name, code);
    // The code maps to its position in the list: the second language added gets 2 - 1 = 1. A code
    // added twice points to its latest entry.
    m_codes[code] = static_cast<int>(m_languages.size()) - 1;
}

void LanguageMod::saveLanguage(const QString& code) {
    if (!checkInitialized())
        return;
    // An unknown code selects index 0, the first language, and that 0 is what gets stored.
    m_selectedIndex = m_codes.value(code, 0);
    if (m_record)
        m_record->setValue(LANGUAGE_KEY, m_selectedIndex);
}

QString LanguageMod::systemLanguage() {
    if (m_systemLanguage)
        return *m_systemLanguage;
    // Keeps the part before the underscore, so "fr_CA" gives "fr".
    return QLocale::system().name().section('_', 0, 0);
}

void LanguageMod::load() {
    if (!checkInitialized())
        return;
    const QString system = systemLanguage();
    Log::debug("system language: " + system);
    // A stored choice wins over the system language. Its range is not checked here; getLanguage()
    // deals with an index outside the list.
    if (m_record && m_record->has(LANGUAGE_KEY)) {
        m_selectedIndex = m_record->value(LANGUAGE_KEY).toInt();
        return;
    }
    if (m_codes.contains(system))
        saveLanguage(system);
    else if (!m_languages.empty())
        saveLanguage(m_languages.front().abbr);
}

bool LanguageMod::chooseForThisRun(const QString& code) {
    if (!checkInitialized())
        return false;
    if (!m_codes.contains(code)) {
        Log::debug("[LanguageMod] no such language: " + code);
        return false;
    }
    m_selectedIndex = m_codes.value(code);
    return true;
}

std::vector<LanguageVO> LanguageMod::getLanguages() {
    if (!checkInitialized())
        return {};
    return m_languages;
}

int LanguageMod::getSelectedLanguageIndex() {
    if (!checkInitialized())
        return 0;
    return m_selectedIndex;
}

QString LanguageMod::getLanguage() {
    if (!checkInitialized())
        return {};
    // A stored index from another version of the language list may point nowhere.
    if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_languages.size()))
        return m_languages.empty() ? QString() : m_languages.front().abbr;
    return m_languages[m_selectedIndex].abbr;
}

void LanguageMod::setLanguageData(const QVariantMap& sectionTexts) {
    if (!checkInitialized())
        return;
    m_sectionTexts = sectionTexts;
    isReady = true;
}

QVariantMap LanguageMod::getSectionLanguage(const QString& sectionName) {
    if (!checkInitialized())
        return {};
    QVariantMap texts = m_sectionTexts.value(sectionName).toMap();
    const QVariantMap global = m_sectionTexts.value(GLOBAL_TEXTS).toMap();
    // On a shared key the global text replaces the section's own.
    for (auto it = global.begin(); it != global.end(); ++it)
        texts[it.key()] = it.value();
    // Storing the merged texts also creates an entry for a section the data did not have.
    m_sectionTexts[sectionName] = texts;
    return texts;
}

void LanguageMod::reset() {
    m_record.reset();
    m_initialized = false;
    m_languages.clear();
    m_codes.clear();
    m_selectedIndex = 0;
    m_sectionTexts.clear();
    m_systemLanguage.reset();
    isReady = false;
}
