#include "engine/Log.h"

// Off unless --verbose or QT_LOGGING_RULES asks for it: a viewer's terminal stays quiet.
Q_LOGGING_CATEGORY(qelLogCategory, "qel", QtInfoMsg)

void Log::debug(const QString& line) {
    qCDebug(qelLogCategory).noquote() << line;
}

void Log::warning(const QString& line) {
    qCWarning(qelLogCategory).noquote() << line;
}

void Log::setVerbose(bool verbose) {
    // Qt hands categories out const; switching one at run time is what setEnabled is for.
    const_cast<QLoggingCategory&>(qelLogCategory()).setEnabled(QtDebugMsg, verbose);
}
