/*
 * Copies the messages of one category to every live capture and hands other categories, and this
 * one's warnings, to the handler that was there before. The first capture installs the handler;
 * the last one to go restores the previous one and turns verbose logging off.
 */
#include "LogCapture.h"

#include "engine/Log.h"

#include <QtGlobal>
#include <cstring>
#include <vector>

namespace {
std::vector<QStringList*> g_sinks;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strcmp(context.category, "qel") == 0) {
        for (QStringList* sink : g_sinks)
            sink->push_back(message);
        // Warnings still reach the watch that fails a test on the unexpected ones.
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

LogCapture::LogCapture() {
    if (g_sinks.empty())
        g_previous = qInstallMessageHandler(capture);
    g_sinks.push_back(&m_lines);
    Log::setVerbose(true);
}

LogCapture::~LogCapture() {
    std::erase(g_sinks, &m_lines);
    if (g_sinks.empty()) {
        qInstallMessageHandler(g_previous);
        Log::setVerbose(false);
    }
}

bool LogCapture::containsInOrder(const QStringList& expected) const {
    int from = 0;
    for (const QString& line : expected) {
        const int at = m_lines.indexOf(line, from);
        if (at < 0)
            return false;
        // Goes on after the match, so a line expected twice must have been written twice.
        from = at + 1;
    }
    return true;
}
