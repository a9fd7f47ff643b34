/*
 * Resolves each logical name to the file the given language uses, then reports what would keep
 * that asset from showing in full. run() sets the language in ResourceManager first, because
 * checkAsset() resolves names through it. A file that is missing, cannot be opened or fails to
 * read ends the check of that asset, so its pictures are looked up only after a successful read.
 */
#include "AnimatedAssetCheck.h"

#include "CheckProblems.h"
#include "DocumentaryFolder.h"

#include "common/AnimatedAssetNames.h"
#include "common/ResourceManager.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetDocument.h"

#include <QFileInfo>

AnimatedAssetCheck::AnimatedAssetCheck(DocumentaryFolder& folder, CheckProblems& problems)
    : m_folder(folder), m_problems(problems) {}

void AnimatedAssetCheck::run(const QString& language) {
    ResourceManager::setLocalisation(language);
    for (const QString& name : AnimatedAssetNames::all())
        checkAsset(name, language);
}

void AnimatedAssetCheck::checkAsset(const QString& logicalName, const QString& language) {
    const QString file = AnimatedAsset::pathFor(ResourceManager::localize(logicalName).value_or(logicalName));
    // Marked before the existence test, so a missing file shared by two languages is reported
    // once.
    if (!m_checked.firstTime(file))
        return;
    if (!m_folder.exists(file)) {
        m_problems.add(
            file, 0, CheckedAssetFiles::missing("the animated asset " + logicalName, logicalName, language));
        return;
    }
    const auto svg = m_folder.read(file, m_problems);
    if (!svg)
        return;
    // Named from the folder of the documentary, as the other files are.
    AnimatedAssetDocument document;
    const bool read = document.read(*svg, {}, QFileInfo(file).path() + "/");
    // Copied before the result is tested: a failed read still reports what the document listed.
    for (const SourceLines::Problem& problem : document.problems())
        m_problems.add(file, problem.line, problem.message);
    if (!read) {
        m_problems.add(file, document.errorLine(), "the player cannot show it: " + document.error());
        return;
    }
    for (const AnimatedAssetPictures::Picture& picture : document.pictures())
        if (!m_folder.exists(picture.path))
            m_problems.add(file, picture.line, "the picture " + picture.path + " is not in the folder");
}
