#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file whole or not at all. The bytes go to a temporary file beside it,
// written without a buffer and checked at every write, so that a full disk or a
// limit is seen at the write that meets it (a buffered QSaveFile meets it in its
// commit, which then renames an empty or cut file over the old one); only a temporary
// file written whole is renamed over the old one. On failure the old file stays as it
// was, the temporary one goes, and the log says "Error: <what> <path> cannot be
// written (<reason>): the file keeps what it held". Any thread.
class AtomicFile {
public:
    // True when `path` now holds `bytes`; its folder is made when missing.
    static bool replace(const QString& path, const QByteArray& bytes, const QString& what);

private:
    // Why `bytes` could not replace `path`; empty when they did.
    static QString whyNotReplaced(const QString& path, const QByteArray& bytes);
};
