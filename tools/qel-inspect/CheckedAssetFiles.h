#pragma once

#include <QSet>
#include <QString>

// The asset files a check has already looked at, so that a file several languages share
// is checked and reported once, and how a missing one is said.
class CheckedAssetFiles {
public:
    // True the first time `file` is asked about.
    bool firstTime(const QString& file);
    // "missing: <what>", naming the edition when `logicalName` stands for a file of each
    // language.
    static QString missing(const QString& what, const QString& logicalName, const QString& language);

private:
    QSet<QString> m_seen;
};
