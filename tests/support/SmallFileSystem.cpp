/*
 * Mounts a tmpfs over a temporary folder, or keeps the reason why it could not, and asks statvfs
 * for its space. A test looks at mounted() first: without a mount, the same calls would measure
 * and fill the file system that holds the folder.
 */
#include "SmallFileSystem.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallFileSystem::SmallFileSystem(qint64 bytes) {
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (geteuid() != 0)
        m_whyNot = "mounting a small file system needs root, and this test runs as user " +
                   QString::number(geteuid());
    else if (mount("tmpfs", m_folder.path().toLocal8Bit().constData(), "tmpfs", 0, options.constData()) != 0)
        m_whyNot = QString("mount(2) of a tmpfs refused: ") + std::strerror(errno);
    else
        m_mounted = true;
}

SmallFileSystem::~SmallFileSystem() {
    // A file left open by a failed test keeps the file system busy: then it goes
    // from the folder tree at once and for good when the file closes.
    if (m_mounted && umount(m_folder.path().toLocal8Bit().constData()) != 0)
        umount2(m_folder.path().toLocal8Bit().constData(), MNT_DETACH);
}

qint64 SmallFileSystem::blockSize() const {
    struct statvfs status {};
    statvfs(m_folder.path().toLocal8Bit().constData(), &status);
    return qint64(status.f_frsize);
}

qint64 SmallFileSystem::bytesFree() const {
    struct statvfs status {};
    statvfs(m_folder.path().toLocal8Bit().constData(), &status);
    return qint64(status.f_bavail) * qint64(status.f_frsize);
}

// Writes blocks until one does not fit, then cuts the file back by the blocks wanted. With blocks
// of 4096 bytes and a filler of 40960, leaving 2 cuts it to 32768. Unbuffered, so that each write
// meets the full disk itself.
bool SmallFileSystem::fillLeaving(qint64 blocks) const {
    QFile filler(filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(blockSize(), 'x');
    while (filler.write(block) == block.size()) {
    }
    const qint64 whole = filler.size() / blockSize() * blockSize();
    // Asking for more than the filler took empties it, and the count of free bytes then gives
    // false.
    return filler.resize(std::max<qint64>(0, whole - blocks * blockSize())) &&
           bytesFree() == blocks * blockSize();
}

QString SmallFileSystem::fullReason() {
    return qt_error_string(ENOSPC);
}
