#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <cstdio>
#include <vector>

// Writes one JSON document to a file piece by piece, laid out byte for byte as
// QJsonDocument::toJson(QJsonDocument::Indented) lays out the whole document, so that
// an answer many times the size of what it describes never sits whole in memory.
// Objects and arrays are opened, filled and closed; a value given whole (an object or
// an array too) is laid out by Qt itself. QJsonObject keeps its members in the order
// of their names, so the members of an object must come in that order.
class JsonWriter {
public:
    explicit JsonWriter(std::FILE* output);

    // The document itself, or the next entry of the array being written.
    void beginObject();
    // The member `key` of the object being written.
    void beginArray(const QString& key);
    // Closes what was opened last.
    void end();
    void member(const QString& key, const QJsonValue& value);
    void entry(const QJsonValue& value);

private:
    struct Level {
        char closing;
        int items = 0;
    };

    void open(char opening, char closing);
    void startItem();
    void startMember(const QString& key);
    void writeValue(const QJsonValue& value);
    void write(QByteArrayView bytes);

    std::FILE* m_output;
    std::vector<Level> m_open;
};
