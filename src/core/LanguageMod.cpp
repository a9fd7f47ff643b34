#include "core/LanguageMod.h"

#include "engine/Log.h"
#include "engine/io/SharedObject.h"

#include <QLocale>

namespace {
const QString LANGUAGE_KEY = QStringLiteral("language");
const QString GLOBAL_TEXTS = QStringLiteral("global");
} // namespace

bool LanguageMod::checkInitialized() {
    if (!s_initialized)
        Log::debug("[LanguageMod] error, the language has to be initialized first!");
    return s_initialized;
}

void LanguageMod::initialize(std::shared_ptr<SharedObject> record) {
    s_record = std::move(record);
    s_languages.clear();
    s_codes.clear();
    s_initialized = true;
}

void LanguageMod::addLanguage(const QString& name, const QString& code) {
    if (!checkInitialized())
        return;
    s_languages.emplace_back(name, code);
    s_codes[code] = static_cast<int>(s_languages.size()) - 1;
}

void LanguageMod::saveLanguage(const QString& code) {
    if (!checkInitialized())
        return;
    s_selectedIndex = s_codes.value(code, 0);
    if (s_record)
        s_record->setValue(LANGUAGE_KEY, s_selectedIndex);
}

QString LanguageMod::systemLanguage() {
    if (s_systemLanguage)
        return *s_systemLanguage;
    return QLocale::system().name().section('_', 0, 0);
}

void LanguageMod::load() {
    if (!checkInitialized())
        return;
    const QString system = systemLanguage();
    Log::debug("system language: " + system);
    if (s_record && s_record->has(LANGUAGE_KEY)) {
        s_selectedIndex = s_record->value(LANGUAGE_KEY).toInt();
        return;
    }
    if (s_codes.contains(system))
        saveLanguage(system);
    else if (!s_languages.empty())
        saveLanguage(s_languages.front().abbr);
}

std::vector<LanguageVO> LanguageMod::getLanguages() {
    if (!checkInitialized())
        return {};
    return s_languages;
}

int LanguageMod::getSelectedLanguageIndex() {
    if (!checkInitialized())
        return 0;
    return s_selectedIndex;
}

QString LanguageMod::getLanguage() {
    if (!checkInitialized())
        return {};
    // A stored index from another version of the language list may point nowhere.
    if (s_selectedIndex < 0 || s_selectedIndex >= static_cast<int>(s_languages.size()))
        return s_languages.empty() ? QString() : s_languages.front().abbr;
    return s_languages[s_selectedIndex].abbr;
}

void LanguageMod::setLanguageData(const QVariantMap& sectionTexts) {
    if (!checkInitialized())
        return;
    s_sectionTexts = sectionTexts;
    isReady = true;
}

QVariantMap LanguageMod::getSectionLanguage(const QString& sectionName) {
    if (!checkInitialized())
        return {};
    QVariantMap texts = s_sectionTexts.value(sectionName).toMap();
    const QVariantMap global = s_sectionTexts.value(GLOBAL_TEXTS).toMap();
    for (auto it = global.begin(); it != global.end(); ++it)
        texts[it.key()] = it.value();
    s_sectionTexts[sectionName] = texts;
    return texts;
}

void LanguageMod::reset() {
    s_record.reset();
    s_initialized = false;
    s_languages.clear();
    s_codes.clear();
    s_selectedIndex = 0;
    s_sectionTexts.clear();
    s_systemLanguage.reset();
    isReady = false;
}
