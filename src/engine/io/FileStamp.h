#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// A file's size and modification time: what tells that a file read before has changed
// since, for a look at a folder entry instead of a reading. A change that keeps both
// (a rewrite of the same length within the same millisecond) goes unseen. Any thread.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedMs = 0;

    // The stamp of the local file `path`; none when there is no such file.
    static std::optional<FileStamp> of(const QString& path);
    bool operator==(const FileStamp&) const = default;
};
