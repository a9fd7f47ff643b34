/*
 * Prints every Qt message and fails the running test on a warning or worse, unless a live
 * expectation's text occurs in it. Expectations enter a shared list when constructed and leave it
 * when destroyed, and one that has taken nothing by then fails the test.
 */
#include "ExpectedWarning.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {
// Qt may warn from its own threads: the expectations are guarded for them.
std::mutex g_mutex;
std::vector<ExpectedWarning*> g_expected;
} // namespace

ExpectedWarning::ExpectedWarning(QString text) : m_text(std::move(text)) {
    const std::lock_guard lock(g_mutex);
    g_expected.push_back(this);
}

ExpectedWarning::~ExpectedWarning() {
    {
        const std::lock_guard lock(g_mutex);
        std::erase(g_expected, this);
    }
    EXPECT_GT(m_count, 0) << "no warning containing \"" << m_text.toStdString() << "\" came";
}

void ExpectedWarning::installWatch() {
    qInstallMessageHandler(watch);
}

void ExpectedWarning::watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    if (type == QtDebugMsg || type == QtInfoMsg || takeExpected(message))
        return;
    ADD_FAILURE() << "unexpected warning: " << message.toStdString();
}

bool ExpectedWarning::takeExpected(const QString& message) {
    const std::lock_guard lock(g_mutex);
    // The oldest match takes the message alone: of two live expectations with the same text, the
    // second counts nothing.
    for (ExpectedWarning* expected : g_expected) {
        if (message.contains(expected->m_text)) {
            ++expected->m_count;
            return true;
        }
    }
    return false;
}
