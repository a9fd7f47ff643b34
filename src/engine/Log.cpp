#include "engine/Log.h"

#include "engine/time/FrameTimeRecorder.h"

// Debug lines are off unless --verbose or QT_LOGGING_RULES asks for them: a viewer's
// terminal shows only the problems of the documentary's files.
Q_LOGGING_CATEGORY(qelLogCategory, "qel", QtInfoMsg)

void Log::debug(const QString& line) {
    qCDebug(qelLogCategory).noquote() << line;
}

void Log::moment(const QString& what) {
    if (qelLogCategory().isDebugEnabled())
        debug(QStringLiteral("%1 at %2 s of the monotonic clock")
                  .arg(what)
                  .arg(FrameTimeRecorder::monotonicSeconds(), 0, 'f', 6));
}

void Log::problem(const QString& line) {
    qCInfo(qelLogCategory).noquote() << line;
}

void Log::warning(const QString& line) {
    qCWarning(qelLogCategory).noquote() << line;
}

void Log::setVerbose(bool verbose) {
    // Qt hands categories out const; switching one at run time is what setEnabled is for.
    const_cast<QLoggingCategory&>(qelLogCategory()).setEnabled(QtDebugMsg, verbose);
}
