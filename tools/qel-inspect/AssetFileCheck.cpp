/*
 * Checks the files with fixed names in two passes: pictures must exist and decode, other files
 * need only exist. Both passes share one record of files already seen, so a file resolved twice,
 * in either list or for another language, is handled the first time only. The language must be set
 * before any name is resolved.
 */
#include "AssetFileCheck.h"

#include "CheckProblems.h"
#include "DocumentaryFolder.h"

#include "common/AssetFileNames.h"
#include "common/ResourceManager.h"

#include <QDir>
#include <QImageReader>

AssetFileCheck::AssetFileCheck(DocumentaryFolder& folder, CheckProblems& problems)
    : m_folder(folder), m_problems(problems) {}

void AssetFileCheck::run(const QString& language) {
    ResourceManager::setLocalisation(language);
    for (const QString& name : AssetFileNames::pictures()) {
        const QString file = firstCheckOf(name);
        // A missing picture is not decoded, which would add a second problem for the same cause.
        if (!file.isEmpty() && present(file, "a picture the player shows", name, language))
            checkPicture(file);
    }
    for (const QString& name : AssetFileNames::otherFiles()) {
        const QString file = firstCheckOf(name);
        if (!file.isEmpty())
            present(file, "a file the player opens", name, language);
    }
}

QString AssetFileCheck::firstCheckOf(const QString& name) {
    const QString file = ResourceManager::localize(name).value_or(name);
    // The empty string tells run() to skip the file.
    return m_checked.firstTime(file) ? file : QString();
}

bool AssetFileCheck::present(const QString& file, const QString& what, const QString& name,
                             const QString& language) {
    if (m_folder.exists(file))
        return true;
    m_problems.add(file, 0, CheckedAssetFiles::missing(what, name, language));
    return false;
}

void AssetFileCheck::checkPicture(const QString& file) {
    QImageReader reader(QDir(m_folder.root()).filePath(file));
    if (reader.read().isNull())
        m_problems.add(file, 0, "the player cannot show it: " + reader.errorString());
}
