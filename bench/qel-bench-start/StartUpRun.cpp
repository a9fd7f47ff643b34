/*
 * Starts the player as a child process and turns the moments in its error output into milliseconds
 * since the launch. One loop reads the log until each pattern has its time, the allowance is spent
 * or the process has ended with no whole line left to read. The process is then killed, and
 * patterns without a time are named in the failure.
 */
#include "StartUpRun.h"

#include "engine/time/FrameTimeRecorder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Qt's own pattern puts the log's category first.
const QRegularExpression MOMENT(QStringLiteral("^qel: (.*) at (\\d+\\.\\d+) s of the monotonic clock$"));

// A user of its own: whatever the benchmark's user keeps (a record, options in the
// documents folder) stays out of the run.
QProcessEnvironment environmentFor(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Left in place, these would take precedence over HOME and lead back to the real user's
    // folders.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        environment.remove(name);
    return environment;
}

QString missingOf(const QStringList& patterns, const std::vector<double>& milliseconds) {
    QStringList missing;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (milliseconds[size_t(i)] < 0)
            missing << '"' + patterns[i] + '"';
    return missing.join(", ");
}
} // namespace

StartUpRun::Result StartUpRun::run(const QString& binFolder, const QStringList& arguments,
                                   const QStringList& patterns) {
    // -1 marks a pattern not met yet, for the loop below and for missingOf.
    Result result{{}, std::vector<double>(size_t(patterns.size()), -1), patterns};
    QTemporaryDir home;
    if (!home.isValid())
        return {"cannot make a home folder for the player", {}, {}};
    QProcess player;
    player.setProcessEnvironment(environmentFor(home.path()));
    player.setStandardOutputFile(QProcess::nullDevice());
    player.setReadChannel(QProcess::StandardError);
    const double launched = FrameTimeRecorder::monotonicSeconds();
    player.start(binFolder + "/qel", QStringList{"--verbose"} + arguments);
    if (!player.waitForStarted())
        return {"cannot start " + binFolder + "/qel", {}, {}};
    qsizetype missing = patterns.size();
    while (missing > 0 && FrameTimeRecorder::monotonicSeconds() < launched + ALLOWANCE_SECONDS) {
        while (missing > 0 && player.canReadLine()) {
            const QRegularExpressionMatch moment =
                MOMENT.match(QString::fromUtf8(player.readLine().trimmed()));
            // One line can settle several patterns, and a pattern keeps its first match.
            for (qsizetype i = 0; moment.hasMatch() && i < patterns.size(); ++i) {
                double& milliseconds = result.milliseconds[size_t(i)];
                if (milliseconds >= 0 ||
                    !QRegularExpression(patterns[i]).match(moment.captured(1)).hasMatch())
                    continue;
                // Launched at 100.0 s and logged at 100.25 s, a moment counts 250 ms.
                milliseconds = (moment.captured(2).toDouble() - launched) * 1000;
                result.moments[i] = moment.captured(1);
                --missing;
            }
        }
        // Lines still buffered after the process has ended are read first.
        if (player.state() == QProcess::NotRunning && !player.canReadLine())
            break;
        // The short limit has the allowance checked again even when the player stays silent.
        player.waitForReadyRead(50);
    }
    player.kill();
    // The home folder is deleted on return, so the process has to be gone by then.
    player.waitForFinished();
    if (missing > 0)
        result.failure = "the player's log did not tell " + missingOf(patterns, result.milliseconds);
    return result;
}
