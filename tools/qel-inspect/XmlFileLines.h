#pragma once

#include "engine/io/SourceLines.h"

#include <QString>
#include <memory>

namespace pugi {
class xml_document;
}

// The lines of the elements of one XML file, found by XPath, so that a problem the
// player's readers do not see themselves can still name its file and line.
class XmlFileLines {
public:
    // A text that is not well-formed XML answers line 0 to every question.
    explicit XmlFileLines(const QByteArray& text);
    ~XmlFileLines();
    XmlFileLines(XmlFileLines&&) noexcept;

    // The line of the first node `xpath` selects, with the variable $name bound to
    // `name`; 0 when it selects none.
    int lineOf(const QString& xpath, const QString& name = {}) const;

private:
    std::unique_ptr<pugi::xml_document> m_document;
    SourceLines m_lines;
};
