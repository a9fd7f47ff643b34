/*
 * Parses the text once and answers each XPath question from that tree, turning the node found into
 * a line.
 */
#include "XmlFileLines.h"

#include <pugixml.hpp>

XmlFileLines::XmlFileLines(const QByteArray& text)
    : m_document(std::make_unique<pugi::xml_document>()), m_lines(text) {
    if (!m_document->load_buffer(text.constData(), size_t(text.size())))
        m_document->reset();
}

// Defined here because the header only declares pugi::xml_document, and deleting it through
// unique_ptr needs the complete type.
XmlFileLines::~XmlFileLines() = default;
XmlFileLines::XmlFileLines(XmlFileLines&&) noexcept = default;

int XmlFileLines::lineOf(const QString& xpath, const QString& name) const {
    pugi::xpath_variable_set variables;
    variables.set("name", name.toUtf8().constData());
    try {
        const pugi::xpath_query query(xpath.toUtf8().constData(), &variables);
        const pugi::xpath_node found = query.evaluate_node(*m_document);
        return found ? m_lines.lineOf(found.node()) : 0;
    } catch (const pugi::xpath_exception&) {
        return 0;
    }
}
