/*
 * Gives the checks access to the files by relative path and caches texts, line tables and
 * durations under that path. Changes on disk after the first read are therefore not seen.
 */
#include "DocumentaryFolder.h"

#include "MediaDuration.h"

#include <QDir>
#include <QFile>

DocumentaryFolder::DocumentaryFolder(QString root) : m_root(std::move(root)) {}

bool DocumentaryFolder::exists(const QString& relative) const {
    return QFile::exists(QDir(m_root).filePath(relative));
}

bool DocumentaryFolder::hasMedia() const {
    return QDir(QDir(m_root).filePath("media")).exists();
}

std::optional<QByteArray> DocumentaryFolder::read(const QString& relative, CheckProblems& problems) {
    if (const auto known = m_texts.constFind(relative); known != m_texts.constEnd())
        return *known;
    QFile file(QDir(m_root).filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        problems.add(relative, 0, "cannot be read: " + file.errorString());
        return std::nullopt;
    }
    // Only successful reads are cached; a file that failed to open is tried again at the next
    // call.
    return m_texts[relative] = file.readAll();
}

const XmlFileLines& DocumentaryFolder::lines(const QString& relative) {
    auto found = m_lines.find(relative);
    // The table is built once from the cached text, so read() must come first: an earlier call
    // would keep a table of empty text.
    if (found == m_lines.end())
        found = m_lines.emplace(relative, XmlFileLines(m_texts.value(relative))).first;
    return found->second;
}

std::optional<double> DocumentaryFolder::mediaSeconds(const QString& relative) {
    if (const auto known = m_durations.constFind(relative); known != m_durations.constEnd())
        return *known;
    // An unknown duration is cached too, so the file is not measured again.
    return m_durations[relative] = MediaDuration::secondsOf(QDir(m_root).filePath(relative));
}
