#pragma once

#include <QString>

// Writes a content file of many sections in chapters of a thousand, each section naming
// one of a few elements every section shares. No waveform, so nothing else is read
// with it. The last section names an element that does not exist: both the player and
// the makers' tool say so once they have read the whole file.
class LongContent {
public:
    static inline const QString MISSING_ELEMENT = QStringLiteral("missing");

    static bool write(const QString& path, int sections);
};
