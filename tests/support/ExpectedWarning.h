#pragma once

#include <QString>
#include <QtGlobal>

// Fails the running test on any warning (Qt's or the player's own) that no live
// ExpectedWarning covers. While one lives, warnings containing its text are taken
// instead of failing, and its destruction fails the test if none came.
//
//     ExpectedWarning wrongType("payload of type int");
//     ... code that must warn ...
class ExpectedWarning {
public:
    explicit ExpectedWarning(QString text);
    ~ExpectedWarning();
    ExpectedWarning(const ExpectedWarning&) = delete;
    ExpectedWarning& operator=(const ExpectedWarning&) = delete;

    int count() const { return m_count; }

    // Installs the watch as the process's message handler (the test entry does this).
    static void installWatch();

private:
    static void watch(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static bool takeExpected(const QString& message);

    QString m_text;
    int m_count = 0;
};
