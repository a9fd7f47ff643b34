#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

// A small persisted key-value record, one per name, kept in the user's application
// data folder. Every write is flushed to storage at once. A record that cannot be
// read starts empty; a write that cannot be stored is lost without a message (the
// values stay readable in memory for this run). Main thread only.
class SharedObject {
public:
    static std::shared_ptr<SharedObject> getLocal(const QString& name);

    bool has(const QString& key) const { return m_settings.contains(key); }
    QVariant value(const QString& key) const { return m_settings.value(key); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void flush() { m_settings.sync(); }

private:
    explicit SharedObject(const QString& file);
    QSettings m_settings;
};
