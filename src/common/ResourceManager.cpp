#include "common/ResourceManager.h"

#include "common/Options.h"
#include "engine/Log.h"

std::optional<QString> ResourceManager::localize(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    QString localized = path;
    // With "fr", "data/l10n/subtitles/" becomes "data/fr/subtitles/".
    const auto at = localized.indexOf(PLACEHOLDER);
    if (at >= 0)
        localized.replace(at, PLACEHOLDER.size(), language);
    return localized;
}

std::optional<QString> ResourceManager::getDebugPath(const QString& name) {
    if (!getDebugPathFunction)
        return std::nullopt;
    try {
        return getDebugPathFunction(name);
    } catch (...) {
        return std::nullopt;
    }
}

QString ResourceManager::getBackgroundAudio() {
    if (Options::useLocalMedia)
        return QStringLiteral("media/audio/timeline.mp3");
    return Options::audiosBaseURL + QStringLiteral("timeline.mp3");
}

// A data file of the documentary that cannot be read is its maker's problem: said without
// the developer log, as a picture that cannot be opened is.
void ResourceManager::countedLoadFailed(const QString& path, const QString& reason) {
    Log::problem("Error: " + path + ": " + reason);
    endCountedLoad();
}
