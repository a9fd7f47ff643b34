#pragma once

#include <QString>
#include <QTemporaryDir>

// A file system of its own (tmpfs) of `bytes`, mounted on a temporary folder while it
// lives and unmounted when it goes, however the test ends. Mounting needs root: when
// the system refuses, mounted() is false and whyNotMounted() says why, for the test's
// skip. Linux only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& whyNotMounted() const { return m_whyNot; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    // The unit of its space: a file takes whole blocks.
    qint64 blockSize() const;
    // Fills it with a file of its own until exactly `blocks` blocks stay free; false
    // when that could not be had.
    bool fillLeaving(qint64 blocks) const;
    qint64 bytesFree() const;
    // Why a write to it fails once it is full, as Qt says it.
    static QString fullReason();

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_whyNot;
};
