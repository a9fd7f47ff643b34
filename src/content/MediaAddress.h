#pragma once

#include <QString>
#include <optional>

// Builds media addresses from stored file names under the current options (local
// media folder, streaming, or the configured base addresses). Computed at each read
// so a change of options applies at once. Main thread.
class MediaAddress {
public:
    // A file name as the element records keep it: localised; none when empty, and
    // none (logged) when it would leave its base folder ("..", absolute, a scheme).
    static std::optional<QString> localizedName(const QString& name);

    static QString video(const std::optional<QString>& name);
    static QString audio(const std::optional<QString>& name);
    static QString photo(const std::optional<QString>& name);
    // None without a name; videos take theirs from the audio base too.
    static std::optional<QString> transitionAudio(const std::optional<QString>& name);
};
