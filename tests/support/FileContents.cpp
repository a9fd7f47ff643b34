/*
 * Reads and writes a file whole; a failed read gives a marker text, so a comparison fails visibly.
 */
#include "FileContents.h"

#include <QFile>

QByteArray FileContents::of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

bool FileContents::write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
