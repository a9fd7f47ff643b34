/*
 * Parses a content file's bytes at construction and keeps either the document or the offset and
 * description of what stopped the parser.
 */
#include "content/ContentDocument.h"

#include <pugixml.hpp>

ContentDocument::ContentDocument(const QByteArray& source)
    : m_document(std::make_unique<pugi::xml_document>()) {
    const pugi::xml_parse_result parsed = m_document->load_buffer(source.constData(), size_t(source.size()));
    m_readAsUtf8 = parsed.encoding == pugi::encoding_utf8;
    if (parsed)
        return;
    // pugixml can leave a partial tree after an error; dropping it makes document() null, which is
    // how callers tell failure.
    m_document.reset();
    m_errorOffset = parsed.offset;
    m_error = QString::fromUtf8(parsed.description());
}

ContentDocument::~ContentDocument() = default;
ContentDocument::ContentDocument(ContentDocument&& other) noexcept = default;
ContentDocument& ContentDocument::operator=(ContentDocument&& other) noexcept = default;
