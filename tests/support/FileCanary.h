#pragma once

#include <QStringList>
#include <QTemporaryDir>

// Files that a test must see left alone, in a folder of their own: the kernel tells each
// open or read of one (inotify), whoever makes it, this process or another. Linux only.
class FileCanary {
public:
    explicit FileCanary(const QStringList& names);
    ~FileCanary();
    FileCanary(const FileCanary&) = delete;
    FileCanary& operator=(const FileCanary&) = delete;

    // The folder, without a final "/".
    QString folder() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // The names of the files opened or read so far.
    QStringList touched();

private:
    QTemporaryDir m_folder;
    int m_watch = -1;
    QStringList m_touched;
};
