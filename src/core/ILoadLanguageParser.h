#pragma once

#include <QString>
#include <QVariantMap>

// Turns a language data file into section texts: section name (and "global") to a
// mapping of text keys to texts.
class ILoadLanguageParser {
public:
    virtual ~ILoadLanguageParser() = default;
    // An unreadable text gives an empty dictionary (and a log line).
    virtual QVariantMap parseData(const QString& text) = 0;
};
