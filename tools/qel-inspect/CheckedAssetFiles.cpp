/*
 * Remembers the files already seen and words the message for a missing one.
 */
#include "CheckedAssetFiles.h"

#include "common/ResourceManager.h"

bool CheckedAssetFiles::firstTime(const QString& file) {
    if (m_seen.contains(file))
        return false;
    m_seen.insert(file);
    return true;
}

QString CheckedAssetFiles::missing(const QString& what, const QString& logicalName, const QString& language) {
    // Only a name with the placeholder differs by language, so only then does the message name the
    // edition.
    const bool localized = logicalName.contains(ResourceManager::PLACEHOLDER);
    return "missing: " + what + (localized ? " in the " + language + " edition" : QString());
}
