#include "content/ContentDocument.h"

#include <pugixml.hpp>
#include <utility>

ContentDocument::ContentDocument(QByteArray source)
    : m_source(std::move(source)), m_document(std::make_unique<pugi::xml_document>()) {
    const pugi::xml_parse_result parsed =
        m_document->load_buffer(m_source.constData(), size_t(m_source.size()));
    if (parsed)
        return;
    m_document.reset();
    m_errorOffset = parsed.offset;
    m_error = QString::fromUtf8(parsed.description());
}

ContentDocument::~ContentDocument() = default;
ContentDocument::ContentDocument(ContentDocument&& other) noexcept = default;
ContentDocument& ContentDocument::operator=(ContentDocument&& other) noexcept = default;
