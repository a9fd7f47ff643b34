#pragma once

#include "common/ReadProblemVO.h"
#include "engine/io/SourceLines.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

namespace pugi {
class xml_node;
}

// The content file's attribute values as its reader takes them, each odd one said as a
// problem with file and line before it is taken as absent: numbers that are not
// finite, times and durations below 0, file names that leave their folder, share
// addresses that are not web pages, ids that come twice. Collects the problems of one
// file. Main thread.
class ContentValues {
public:
    ContentValues(QString fileName, QByteArray source);

    QString text(const pugi::xml_node& node, const char* attribute) const;
    // Seconds from 0 up; absent, blank or odd reads as 0.
    double seconds(const pugi::xml_node& node, const char* attribute);
    // Any finite number; absent, blank or odd reads as `absent`.
    double finite(const pugi::xml_node& node, const char* attribute, double absent);
    // A data or media file name, said when it leaves its folder once localised (the
    // records refuse such a name).
    QString fileName(const pugi::xml_node& node, const char* attribute);
    // A picture of the assets folder ("assets/..."); any other name (an absolute path, an
    // address, one that leaves the folder) is said and refused: none.
    QString assetPicture(const pugi::xml_node& node, const char* attribute);
    // The text of `element`, a page address to open in the browser: http or https only,
    // else "".
    QString pageAddress(const pugi::xml_node& element);
    // Says so when the id of `node` was already met among `seen` (of one kind: "element",
    // "section"...), then remembers it.
    void noteId(const pugi::xml_node& node, const QString& kind, QSet<QString>& seen);

    void add(const pugi::xml_node& node, const QString& message);
    // At the line holding byte `offset` of the source.
    void addAtOffset(std::ptrdiff_t offset, const QString& message);
    // Says the source's invalid UTF-8 once, when its parser read it as UTF-8.
    void addInvalidUtf8(bool readAsUtf8);
    const std::vector<ReadProblemVO>& problems() const { return m_problems; }

private:
    QString describe(const pugi::xml_node& node, const char* attribute) const;

    QString m_fileName;
    SourceLines m_lines;
    std::vector<ReadProblemVO> m_problems;
};
