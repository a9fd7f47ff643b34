#include "engine/io/AtomicFile.h"

#include "engine/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A short write is tried on from where it stopped: the try that gets nothing says why.
QString whyNotWrittenWhole(QSaveFile& file, const QByteArray& bytes) {
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 more = file.write(bytes.constData() + written, bytes.size() - written);
        if (more <= 0)
            return file.errorString();
        written += more;
    }
    return {};
}
} // namespace

bool AtomicFile::replace(const QString& path, const QByteArray& bytes, const QString& what) {
    const QString reason = whyNotReplaced(path, bytes);
    if (!reason.isEmpty())
        Log::problem("Error: " + what + " " + path + " cannot be written (" + reason +
                     "): the file keeps what it held");
    return reason.isEmpty();
}

QString AtomicFile::whyNotReplaced(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return "its folder cannot be made";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Left uncommitted, the temporary file goes with `file`.
    const QString unwritten = whyNotWrittenWhole(file, bytes);
    if (!unwritten.isEmpty())
        return unwritten;
    return file.commit() ? QString() : file.errorString();
}
