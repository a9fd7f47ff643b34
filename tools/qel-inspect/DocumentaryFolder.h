#pragma once

#include "CheckProblems.h"
#include "XmlFileLines.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <optional>

// A documentary folder laid out as beside the player (data/, assets/ and, when the
// media are local, media/), its files named relative to it as the player names them.
// Keeps what it read, so that each file is read once however many checks ask.
class DocumentaryFolder {
public:
    explicit DocumentaryFolder(QString root);

    const QString& root() const { return m_root; }
    bool exists(const QString& relative) const;
    // Whether the media sit in the folder: only then can the films be measured and
    // the photos found.
    bool hasMedia() const;
    // The file's bytes; none, with the problem, when it cannot be read.
    std::optional<QByteArray> read(const QString& relative, CheckProblems& problems);
    // The lines of an XML file that read() has read (line 0 for any other).
    const XmlFileLines& lines(const QString& relative);
    // How long a film or sound of the media folder lasts; none when it cannot tell.
    std::optional<double> mediaSeconds(const QString& relative);

private:
    QString m_root;
    QHash<QString, QByteArray> m_texts;
    std::map<QString, XmlFileLines> m_lines;
    QHash<QString, std::optional<double>> m_durations;
};
