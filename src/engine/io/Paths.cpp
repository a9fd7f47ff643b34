#include "engine/io/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
QString g_installDir;
QString g_documentsDir;
QString g_settingsDir;
} // namespace

// Found once: every relative load resolves against it.
QString Paths::installDir() {
    if (g_installDir.isEmpty() && QCoreApplication::instance())
        g_installDir = installDirOf(QCoreApplication::applicationDirPath());
    return g_installDir;
}

QString Paths::installDirOf(const QString& executableDir) {
    if (QDir(executableDir).exists("data"))
        return executableDir;
    const QString shared = QDir::cleanPath(executableDir + "/../share/qel");
    return QDir(shared).exists("data") ? shared : executableDir;
}

void Paths::setInstallDir(const QString& dir) {
    g_installDir = dir;
}

QString Paths::documentsDir() {
    if (g_documentsDir.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return g_documentsDir;
}

void Paths::setDocumentsDir(const QString& dir) {
    g_documentsDir = dir;
}

QString Paths::settingsDir() {
    if (g_settingsDir.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return g_settingsDir;
}

void Paths::setSettingsDir(const QString& dir) {
    g_settingsDir = dir;
}

// Every load passes here and in resolve, hundreds for a programme: the prefixes are
// compared as Latin-1 views, and the install folder is joined by hand, where a QString
// or QDir made each time would cost more than the load's own bookkeeping.
bool Paths::isWebAddress(const QString& pathOrUrl) {
    return pathOrUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           pathOrUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString Paths::resolve(const QString& pathOrUrl) {
    if (isWebAddress(pathOrUrl))
        return pathOrUrl;
    if (pathOrUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(pathOrUrl).toLocalFile();
    if (QDir::isAbsolutePath(pathOrUrl))
        return pathOrUrl;
    const QString dir = installDir();
    if (dir.isEmpty())
        return pathOrUrl;
    return dir.endsWith(QLatin1Char('/')) ? dir + pathOrUrl : dir + QLatin1Char('/') + pathOrUrl;
}

std::optional<QString> Paths::documentsFile(const QString& name) {
    const QString dir = documentsDir();
    if (dir.isEmpty() || !staysInside(name))
        return std::nullopt;
    const QFileInfo file(QDir(dir).filePath(name));
    if (!file.isFile())
        return std::nullopt;
    return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
}

bool Paths::staysInside(const QString& relative) {
    // A web server decodes the name it is asked for: "%2e%2e" is ".." there.
    const QString name = relative.contains('%') ? QUrl::fromPercentEncoding(relative.toUtf8()) : relative;
    // A drive letter or a URL scheme would leave the folder as surely as ".."; a backslash
    // is a separator on some servers and a plain character on others. With those refused,
    // an absolute path is one from the root: a QFileInfo made for each name would cost a
    // programme's load more than the rest of this test.
    if (name.isEmpty() || name.startsWith('/') || name.contains(':') || name.contains('\\'))
        return false;
    // Every data file name of a programme passes here: a scan, not a split.
    qsizetype partStart = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at < name.size() && name[at] != '/')
            continue;
        if (QStringView(name).sliced(partStart, at - partStart) == u"..")
            return false;
        partStart = at + 1;
    }
    return true;
}
