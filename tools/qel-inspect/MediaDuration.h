#pragma once

#include <QString>
#include <optional>

// How long a film or sound file lasts, as its container says.
class MediaDuration {
public:
    // Seconds; none when the file cannot be opened or does not say.
    static std::optional<double> secondsOf(const QString& path);
};
