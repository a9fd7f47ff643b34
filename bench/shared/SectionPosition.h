#pragma once

// Shared by the benchmarks that start the player at one section; header only, as
// ShippedOptions.h is.
#include <QFile>
#include <QString>
#include <optional>
#include <pugixml.hpp>

// Where a section sits in a content file, as the options' firstChapter and
// firstSection count: the chapter's index from 0, and the section's within it.
struct SectionPosition {
    int chapter = 0;
    int section = 0;

    static std::optional<SectionPosition> find(const QString& contentFile, const QString& sectionId) {
        pugi::xml_document content;
        if (!content.load_file(QFile::encodeName(contentFile).constData()))
            return std::nullopt;
        const QByteArray id = sectionId.toUtf8();
        SectionPosition position;
        for (const pugi::xml_node chapter :
             content.document_element().child("chapters").children("chapter")) {
            position.section = 0;
            for (const pugi::xml_node section : chapter.children("section")) {
                if (id == section.attribute("id").value())
                    return position;
                ++position.section;
            }
            ++position.chapter;
        }
        return std::nullopt;
    }
};
