#pragma once

#include "CheckProblems.h"
#include "DocumentaryFolder.h"

#include <QSet>
#include <QString>
#include <QStringList>

class EditionCheck;

// Reads a whole documentary folder as the player would, every edition and every file
// they name, and cross-checks them: the problems name their files relative to the
// folder.
class DocumentaryCheck {
public:
    explicit DocumentaryCheck(const QString& root);

    const CheckProblems& run();

private:
    void readOptions();
    void readAnalytics();
    // The languages with a content file, in the order of their codes.
    QStringList languages() const;
    void compareSections(const EditionCheck& reference, const EditionCheck& other);
    void warnAboutUnnamedFiles(const QString& folder, const QSet<QString>& named);

    DocumentaryFolder m_folder;
    CheckProblems m_problems;
};
