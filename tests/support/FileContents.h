#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as a test reads and writes them, whole.
class FileContents {
public:
    // The bytes of `path`, or "(cannot be read)".
    static QByteArray of(const QString& path);
    // True when `path` now holds `bytes`, written as an editor would, in place.
    static bool write(const QString& path, const QByteArray& bytes);
};
