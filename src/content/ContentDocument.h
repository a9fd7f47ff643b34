#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

namespace pugi {
class xml_document;
}

// A content file's text parsed into a document where its bytes were read, on a worker
// thread, so that only the building of records is left to the main thread. The
// document holds its own copy of the text. Movable; any thread, one at a time.
class ContentDocument {
public:
    explicit ContentDocument(const QByteArray& source);
    ~ContentDocument();
    ContentDocument(ContentDocument&& other) noexcept;
    ContentDocument& operator=(ContentDocument&& other) noexcept;

    // Null when the text is not well-formed XML; errorOffset() and error() then say
    // where and why.
    const pugi::xml_document* document() const { return m_document.get(); }
    std::ptrdiff_t errorOffset() const { return m_errorOffset; }
    const QString& error() const { return m_error; }
    // Whether the parser read the text as UTF-8, not as an encoding the file declares.
    bool readAsUtf8() const { return m_readAsUtf8; }

private:
    std::unique_ptr<pugi::xml_document> m_document;
    bool m_readAsUtf8 = false;
    std::ptrdiff_t m_errorOffset = 0;
    QString m_error;
};
