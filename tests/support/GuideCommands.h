#pragma once

// Header only: it reads QEL_SOURCE_DIR and QEL_BIN_DIR, which each test executable is
// built with and the support library is not.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A page of docs/ followed as its reader would: its command blocks, and a program run as
// the reader runs it, in a folder of the test's.
namespace GuideCommands {

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Every ```sh block of the page (a path under docs/), in its order, as one bash script
// that stops at a failing command; empty when the page cannot be read.
inline QString scriptOf(const QString& page) {
    QFile file(QStringLiteral(QEL_SOURCE_DIR "/docs/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QString script = "set -euo pipefail\n";
    static const QRegularExpression block(QStringLiteral("```sh\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto match = block.globalMatch(text); match.hasNext();)
        script += match.next().captured(1);
    return script;
}

// Runs `program` in `folder`, with the built programs first on the PATH, QEL_SHARE the
// build's folder, a home in the folder and no screen; waits up to two minutes.
inline Run run(const QString& program, const QStringList& arguments, const QTemporaryDir& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", QString(QEL_BIN_DIR) + ":" + environment.value("PATH"));
    environment.insert("QEL_SHARE", QEL_BIN_DIR);
    environment.insert("HOME", folder.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("XDG_DOCUMENTS_DIR");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace GuideCommands
