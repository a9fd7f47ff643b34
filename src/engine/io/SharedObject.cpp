/*
 * Holds a record's values in memory beside a copy of what its file contains, and compares the two
 * to decide whether a write is needed. getLocal finds or opens the record, the constructor reads
 * it, and each setValue ends in write(). A file that is too large or cannot be opened is renamed
 * out of the way first, leaving both maps empty.
 */
#include "engine/io/SharedObject.h"

#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {
// `path` with `suffix`, numbered from 2 when a file has that name already.
QString freeNameBeside(const QString& path, const QString& suffix) {
    // For ".too-large" the names tried are name.ini.too-large, then name.ini.too-large-2, then -3,
    // so an earlier copy is not overwritten.
    QString name = path + suffix;
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = path + suffix + "-" + QString::number(number);
    return name;
}
} // namespace

SharedObject::SharedObject(QString file) : m_file(std::move(file)) {
    read();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const QString& name) {
    static std::map<QString, std::weak_ptr<SharedObject>> open;
    const QString file = QDir(Paths::settingsDir()).absoluteFilePath(name + ".ini");
    // A reference into the map, so the assignment below refills the same slot once its record has
    // gone. The weak pointer lets a record end with its last handle.
    std::weak_ptr<SharedObject>& handle = open[file];
    std::shared_ptr<SharedObject> record = handle.lock();
    if (!record) {
        record.reset(new SharedObject(file));
        handle = record;
    }
    return record;
}

QVariant SharedObject::value(const QString& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? QVariant() : QVariant(found->second);
}

void SharedObject::setValue(const QString& key, const QVariant& value) {
    m_values[key] = value.toString();
    write();
}

void SharedObject::read() {
    QFile file(m_file);
    if (!file.exists())
        return;
    // Checked before opening, so an oversized file is never read into memory.
    if (file.size() > MAX_BYTES) {
        keepAside(".too-large", "is " + QString::number(file.size()) + " bytes, more than the " +
                                    QString::number(MAX_BYTES) + " of a record");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        keepAside(".unreadable", "cannot be read (" + file.errorString() + ")");
        return;
    }
    QStringList problems;
    m_values = IniText::read(file.readAll(), m_file, &problems);
    for (const QString& problem : problems)
        Log::problem(problem);
    m_stored = m_values;
}

void SharedObject::keepAside(const QString& suffix, const QString& why) {
    const QString aside = freeNameBeside(m_file, suffix);
    QFile file(m_file);
    // A successful rename makes `file` follow the new name, so the messages use m_file for the old
    // one.
    if (file.rename(aside))
        Log::problem("Error: the record " + m_file + " " + why + ": it is kept aside as " + aside +
                     " and the record starts afresh");
    else
        Log::problem("Error: the record " + m_file + " " + why + " and cannot be kept aside (" +
                     file.errorString() + "): the record starts afresh, and its next write replaces it");
}

void SharedObject::write() {
    // m_stored moves on only after a successful replace; otherwise the difference remains and the
    // next call tries again.
    if (m_values != m_stored && AtomicFile::replace(m_file, IniText::write(m_values), "the record"))
        m_stored = m_values;
}
