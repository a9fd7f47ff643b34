#pragma once

#include "engine/io/IniText.h"

#include <QString>
#include <QVariant>
#include <memory>

// A small persisted key-value record, one per name, kept in the user's application
// data folder as name.ini, in the form QSettings writes (IniText), so that a record of
// an earlier run reads on. Values are kept as their text.
//
// setValue() writes the record at once when that changes what the file holds, and
// only then; remove() takes the key out of memory, and the file follows with the next
// write (at start-up the language goes and comes back: unchanged, nothing is written).
// A write replaces the file whole or not at all (AtomicFile): one that fails is
// logged, leaves the file as it was and keeps the values in memory for the run, and
// the next write tries again with all of them. A file larger than MAX_BYTES, which
// no record grows to and which would hold up every start and every write, or one that
// cannot be read, is said and kept aside beside it (name.ini.too-large or
// name.ini.unreadable, numbered when the name is taken), and the record starts empty.
// While a handle on a record lives, getLocal gives that same record. Main thread only.
class SharedObject {
public:
    static constexpr qint64 MAX_BYTES = 64 * 1024;

    static std::shared_ptr<SharedObject> getLocal(const QString& name);

    bool has(const QString& key) const { return m_values.contains(key); }
    // The text kept for `key`, or an invalid value.
    QVariant value(const QString& key) const;
    // Keeps `value` as its text (QVariant::toString) and writes the record.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key) { m_values.erase(key); }

private:
    explicit SharedObject(QString file);
    void read();
    void keepAside(const QString& suffix, const QString& why);
    void write();

    QString m_file;
    IniText::Values m_values;
    // What the file holds, as last read or written.
    IniText::Values m_stored;
};
