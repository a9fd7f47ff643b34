#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
constexpr int INDENT = 4;

QByteArray indentation(size_t level) {
    return QByteArray(qsizetype(INDENT * level), ' ');
}
} // namespace

JsonWriter::JsonWriter(std::FILE* output) : m_output(output) {}

void JsonWriter::beginObject() {
    startItem();
    open('{', '}');
}

void JsonWriter::beginArray(const QString& key) {
    startMember(key);
    open('[', ']');
}

void JsonWriter::end() {
    const Level closed = m_open.back();
    m_open.pop_back();
    write((closed.items > 0 ? "\n" : "") + indentation(m_open.size()) + closed.closing);
    if (m_open.empty())
        write("\n");
}

void JsonWriter::member(const QString& key, const QJsonValue& value) {
    startMember(key);
    writeValue(value);
}

void JsonWriter::entry(const QJsonValue& value) {
    startItem();
    writeValue(value);
}

void JsonWriter::open(char opening, char closing) {
    write(QByteArray(1, opening) + '\n');
    m_open.push_back({closing});
}

// Every item of an object or array but the first follows a comma; each stands on a line
// of its own, indented by its depth. The document itself has no such line.
void JsonWriter::startItem() {
    if (m_open.empty())
        return;
    write((m_open.back().items++ > 0 ? ",\n" : "") + indentation(m_open.size()));
}

void JsonWriter::startMember(const QString& key) {
    startItem();
    writeValue(key);
    write(": ");
}

// Qt lays out an array of one entry as "[\n", the entry as it would stand one level
// deep, "\n]\n"; the entry's inner lines move to the depth it is written at.
void JsonWriter::writeValue(const QJsonValue& value) {
    const QByteArray document = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Indented);
    const qsizetype opening = qsizetype(sizeof("[\n") - 1) + INDENT;
    const qsizetype closing = qsizetype(sizeof("\n]\n") - 1);
    QByteArrayView text = QByteArrayView(document).sliced(opening, document.size() - opening - closing);
    const QByteArray lineStart = '\n' + indentation(m_open.size() - 1);
    for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n')) {
        write(text.first(end));
        write(lineStart);
        text = text.sliced(end + 1);
    }
    write(text);
}

void JsonWriter::write(QByteArrayView bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_output);
}
