#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(qelLogCategory)

// The developer log: every debug line of the system goes to the "qel" logging
// category, word for word. Nothing behaves differently on what is logged.
class Log {
public:
    static void debug(const QString& line);
    // Turns the category's debug output on or off (the --verbose switch).
    static void setVerbose(bool verbose);
};
