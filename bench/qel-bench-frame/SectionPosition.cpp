/*
 * Walks the content file's chapters and their sections in document order, counting along, and
 * stops at the first section with the id asked for.
 */
#include "SectionPosition.h"

#include <QFile>
#include <pugixml.hpp>

std::optional<SectionPosition> SectionPosition::find(const QString& contentFile, const QString& sectionId) {
    pugi::xml_document content;
    if (!content.load_file(QFile::encodeName(contentFile).constData()))
        return std::nullopt;
    const QByteArray id = sectionId.toUtf8();
    SectionPosition position;
    for (const pugi::xml_node chapter : content.document_element().child("chapters").children("chapter")) {
        // Sections count from 0 again in each chapter, while the chapter count runs on.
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
