#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

// The text of a persisted record: the INI form that QSettings writes, one "[General]"
// group of key=value lines in UTF-8, so that a record written by either reads the same
// in the other. Keys are percent-encoded beyond letters, digits, '_', '-' and '.';
// values are escaped as QSettings escapes a string (quoted where a ';', ',' or '='
// or a space at either end would change their reading; a leading '@' doubled). Any
// thread.
class IniText {
public:
    using Values = std::map<QString, QString>;

    static QByteArray write(const Values& values);
    // Reads `text`: a line that is not key=value, or one in another group, is left out,
    // and said in `problems` as "fileName:line: message".
    static Values read(const QByteArray& text, const QString& fileName, QStringList* problems);
};
