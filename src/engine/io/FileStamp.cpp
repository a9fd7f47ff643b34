/*
 * Reads a file's size and modification time; a folder, like a missing path, yields none.
 */
#include "engine/io/FileStamp.h"

#include <QDateTime>
#include <QFileInfo>

std::optional<FileStamp> FileStamp::of(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return FileStamp{file.size(), file.lastModified().toMSecsSinceEpoch()};
}
