/*
 * Builds the addresses of videos, sounds and photos by joining a name directly to a local folder
 * or a base URL, as the options choose. No separator is added, so a base has to bring its own, and
 * a missing name gives the bare folder or base.
 */
#include "content/MediaAddress.h"

#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/Log.h"
#include "engine/io/Paths.h"

namespace {
QString under(const QString& localFolder, const QString& base, const std::optional<QString>& name) {
    return (Options::useLocalMedia ? localFolder : base) + name.value_or(QString());
}
} // namespace

std::optional<QString> MediaAddress::localizedName(const QString& name) {
    // The check follows localisation, since the replaced text is part of the path.
    const std::optional<QString> localized = ResourceManager::localize(name);
    if (localized && !Paths::staysInside(*localized)) {
        Log::debug("media name refused, it leaves its folder: " + *localized);
        return std::nullopt;
    }
    return localized;
}

QString MediaAddress::video(const std::optional<QString>& name) {
    // RTMP names carry no folder and stop at the first dot: "intro.part.mp4" gives "intro".
    if (Options::useRTMP)
        return name.value_or(QString()).section('.', 0, 0);
    return under(QStringLiteral("media/video/"), Options::videosBaseURL, name);
}

QString MediaAddress::audio(const std::optional<QString>& name) {
    return under(QStringLiteral("media/audio/"), Options::audiosBaseURL, name);
}

QString MediaAddress::photo(const std::optional<QString>& name) {
    return under(QStringLiteral("media/photo/"), Options::photosBaseURL, name);
}

std::optional<QString> MediaAddress::transitionAudio(const std::optional<QString>& name) {
    // None stays none here, where audio() would return the bare folder or base.
    if (!name)
        return std::nullopt;
    return audio(name);
}
