#pragma once

#include "common/ReadProblemVO.h"
#include "engine/io/SourceLines.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <vector>

// The content file's attribute values as its reader takes them, each odd one said as a
// problem with file and line before it is taken as absent: numbers that are not
// finite, times and durations below 0, file names that leave their folder, share
// addresses that are not web pages, ids that come twice. Collects the problems of one
// file, or of the part of it one thread reads. One thread at a time.
class ContentValues {
public:
    ContentValues(QString fileName, QByteArray source);
    // Values of the same file with no problem yet, which share its line numbers: for
    // another thread reading part of it.
    ContentValues sibling() const { return ContentValues(m_fileName, m_lines); }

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
    // The same with the node's id read already.
    void noteId(const pugi::xml_node& node, const QString& id, const QString& kind, QSet<QString>& seen);

    void add(const pugi::xml_node& node, const QString& message);
    // At the line holding byte `offset` of the source.
    void addAtOffset(std::ptrdiff_t offset, const QString& message);
    // Says the source's invalid UTF-8 once, when its parser read it as UTF-8.
    void addInvalidUtf8(bool readAsUtf8);
    // Problems said elsewhere (by the values of another thread), after these or before
    // the one at `at`.
    void addAll(const std::vector<ReadProblemVO>& problems, size_t at = SIZE_MAX);
    const std::vector<ReadProblemVO>& problems() const { return m_problems; }

private:
    // The file's line numbers, which the values of several threads ask for.
    struct SharedLines {
        explicit SharedLines(QByteArray source) : lines(std::move(source)) {}
        int lineOf(const pugi::xml_node& node);
        int lineAt(std::ptrdiff_t offset);

        std::mutex mutex;
        SourceLines lines;
    };

    ContentValues(QString fileName, std::shared_ptr<SharedLines> lines)
        : m_fileName(std::move(fileName)), m_lines(std::move(lines)) {}
    QString describe(const pugi::xml_node& node, const char* attribute) const;
    pugi::xml_attribute attributeOf(const pugi::xml_node& node, const char* name) const;

    // One attribute of the node last asked about, with its name.
    struct NamedAttribute {
        const char* name;
        pugi::xml_attribute attribute;
    };

    QString m_fileName;
    std::shared_ptr<SharedLines> m_lines;
    std::vector<ReadProblemVO> m_problems;
    mutable pugi::xml_node m_node;
    mutable std::vector<NamedAttribute> m_attributes;
    // Where the next search among them starts: after the last one found.
    mutable size_t m_next = 0;
};
