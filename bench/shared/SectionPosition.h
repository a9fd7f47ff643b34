#pragma once

// Shared by the benchmarks that start the player at one section; header only, as
// ShippedOptions.h is.
#include <QFile>
#include <QString>
#include <optional>
#include <pugixml.hpp>
#include <vector>

// Where a section sits in a content file, as the options' firstChapter and
// firstSection count: the chapter's index from 0, and the section's within it.
struct SectionPosition {
    int chapter = 0;
    int section = 0;

    struct Entry;

    // Every section of a content file, in the programme's order; none when the file
    // cannot be read.
    static std::vector<Entry> allIn(const QString& contentFile);
    static std::optional<SectionPosition> find(const QString& contentFile, const QString& sectionId);
};

struct SectionPosition::Entry {
    SectionPosition position;
    QString id;
};

inline std::vector<SectionPosition::Entry> SectionPosition::allIn(const QString& contentFile) {
    pugi::xml_document content;
    std::vector<Entry> sections;
    if (!content.load_file(QFile::encodeName(contentFile).constData()))
        return sections;
    SectionPosition position;
    for (const pugi::xml_node chapter : content.document_element().child("chapters").children("chapter")) {
        position.section = 0;
        for (const pugi::xml_node section : chapter.children("section")) {
            sections.push_back({position, QString::fromUtf8(section.attribute("id").value())});
            ++position.section;
        }
        ++position.chapter;
    }
    return sections;
}

inline std::optional<SectionPosition> SectionPosition::find(const QString& contentFile,
                                                            const QString& sectionId) {
    for (const Entry& entry : allIn(contentFile))
        if (entry.id == sectionId)
            return entry.position;
    return std::nullopt;
}
