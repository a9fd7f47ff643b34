#pragma once

#include "CheckedAssetFiles.h"

#include <QString>

class CheckProblems;
class DocumentaryFolder;

// The animated assets the player asks for by their logical names (AnimatedAssetNames),
// read for one language as the player's reader reads them (AnimatedAssetDocument): a
// file that is missing or that the player would not show, what a drawing names that it
// may not or holds that is not UTF-8, with its line, and the pictures it names that are
// not in the folder.
class AnimatedAssetCheck {
public:
    AnimatedAssetCheck(DocumentaryFolder& folder, CheckProblems& problems);

    // Each file is checked once, however many languages name it.
    void run(const QString& language);

private:
    void checkAsset(const QString& logicalName, const QString& language);

    DocumentaryFolder& m_folder;
    CheckProblems& m_problems;
    CheckedAssetFiles m_checked;
};
