#pragma once

#include "CheckedAssetFiles.h"

#include <QString>

class CheckProblems;
class DocumentaryFolder;

// The files of the assets folder the player opens by their fixed names (AssetFileNames),
// for one language: each must be there, and each picture must be one the player can
// decode.
class AssetFileCheck {
public:
    AssetFileCheck(DocumentaryFolder& folder, CheckProblems& problems);

    // Each file is checked once, however many languages name it.
    void run(const QString& language);

private:
    // The file `name` stands for in `language`, when it has not been checked yet.
    QString firstCheckOf(const QString& name);
    // Says `what` the file is when it is missing.
    bool present(const QString& file, const QString& what, const QString& name, const QString& language);
    void checkPicture(const QString& file);

    DocumentaryFolder& m_folder;
    CheckProblems& m_problems;
    CheckedAssetFiles m_checked;
};
