/*
 * Each record is one INI file in the settings folder; a change reaches QSettings in memory first,
 * then the file through sync().
 */
#include "engine/io/SharedObject.h"

#include "engine/io/Paths.h"

#include <QDir>

SharedObject::SharedObject(const QString& file) : m_settings(file, QSettings::IniFormat) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const QString& name) {
    const QString dir = Paths::settingsDir();
    QDir().mkpath(dir);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<SharedObject>(new SharedObject(QDir(dir).filePath(name + ".ini")));
}

void SharedObject::setValue(const QString& key, const QVariant& value) {
    m_settings.setValue(key, value);
    m_settings.sync();
}

void SharedObject::remove(const QString& key) {
    m_settings.remove(key);
    m_settings.sync();
}
