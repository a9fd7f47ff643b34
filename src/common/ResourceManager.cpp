/*
 * Puts the language into resource paths, picks the address of the background sound and closes
 * failed loads.
 */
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

// Lowers the counter itself: a caller that also called endCountedLoad() would make assetsLoaded()
// true too early.
void ResourceManager::countedLoadFailed(const QString& path, const QString& reason) {
    Log::debug("load failed: " + path + " (" + reason + ")");
    endCountedLoad();
}
