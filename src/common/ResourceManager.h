#pragma once

#include <QString>
#include <functional>
#include <optional>

// Localised resource paths, developer overrides of data files, the background sound
// and the counter of data loads in flight. Class-wide state, main thread only.
class ResourceManager {
public:
    static inline const QString PLACEHOLDER = QStringLiteral("l10n");

    // The localisation code ("en" or "fr"); "" until set.
    static inline QString language;
    // Installed by the entry: the address of a same-named file in the user's documents
    // folder, or none. May throw; getDebugPath turns that into none.
    static inline std::function<std::optional<QString>(const QString&)> getDebugPathFunction;
    // Counted data loads still in flight.
    static inline double loadingAssets = 0;

    static void setLocalisation(const QString& code) { language = code; }
    // `path` with its first "l10n" replaced by the language; none for an empty path.
    static std::optional<QString> localize(const QString& path);
    // What getDebugPathFunction answers for `name`; none when it is not installed or fails.
    static std::optional<QString> getDebugPath(const QString& name);
    static QString getBackgroundAudio();
    static bool assetsLoaded() { return loadingAssets <= 0; }

    // The two ends of a counted load. A failed one still lowers the counter, so the
    // documentary can start without the lost feature; it is logged with its path.
    static void beginCountedLoad() { loadingAssets += 1; }
    static void endCountedLoad() { loadingAssets -= 1; }
    static void countedLoadFailed(const QString& path, const QString& reason);
};
