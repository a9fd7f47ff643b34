#include "engine/Log.h"

#include "engine/time/FrameTimeRecorder.h"

// Debug lines are off unless --verbose or QT_LOGGING_RULES asks for them: a viewer's
// terminal shows only the problems of the documentary's files.
Q_LOGGING_CATEGORY(qelLogCategory, "qel", QtInfoMsg)

namespace {
thread_local Log::Lines* t_held = nullptr;

// Whether the line went to this thread's Holding.
bool held(QtMsgType level, const QString& line) {
    if (!t_held)
        return false;
    t_held->emplace_back(level, line);
    return true;
}
} // namespace

Log::Holding::Holding(Lines& into) : m_outer(std::exchange(t_held, &into)) {}

Log::Holding::~Holding() {
    t_held = m_outer;
}

void Log::write(const Lines& lines) {
    for (const auto& [level, line] : lines) {
        if (level == QtDebugMsg)
            debug(line);
        else if (level == QtInfoMsg)
            problem(line);
        else
            warning(line);
    }
}

void Log::debug(const QString& line) {
    if (!held(QtDebugMsg, line))
        qCDebug(qelLogCategory).noquote() << line;
}

void Log::moment(const QString& what) {
    if (qelLogCategory().isDebugEnabled())
        debug(QStringLiteral("%1 at %2 s of the monotonic clock")
                  .arg(what)
                  .arg(FrameTimeRecorder::monotonicSeconds(), 0, 'f', 6));
}

void Log::problem(const QString& line) {
    if (!held(QtInfoMsg, line))
        qCInfo(qelLogCategory).noquote() << line;
}

void Log::warning(const QString& line) {
    if (!held(QtWarningMsg, line))
        qCWarning(qelLogCategory).noquote() << line;
}

void Log::setVerbose(bool verbose) {
    // Qt hands categories out const; switching one at run time is what setEnabled is for.
    const_cast<QLoggingCategory&>(qelLogCategory()).setEnabled(QtDebugMsg, verbose);
}
