#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(qelLogCategory)

// The developer log: every debug line of the system goes to the "qel" logging
// category, word for word. Nothing behaves differently on what is logged.
class Log {
public:
    static void debug(const QString& line);
    // A fault of the program itself (not of a data file), always written: tests fail on
    // a warning they did not expect.
    static void warning(const QString& line);
    // Turns the category's debug output on or off (the --verbose switch).
    static void setVerbose(bool verbose);
};
