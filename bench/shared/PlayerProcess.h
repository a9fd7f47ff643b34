#pragma once

// Shared by the benchmarks that run the player itself. Header only: bench/ builds one
// executable from each folder that holds sources, and this folder holds none.
#include "ShippedOptions.h"
#include "engine/time/FrameTimeRecorder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <sys/types.h>
#include <utility>

// The player, headless, for a user of its own (a home folder made for the run, so that
// the viewer's own record and replacement files play no part), started as a viewer
// would with --start window at a window size, with its developer log read as it comes
// so that it never waits on a full pipe.
class PlayerProcess {
public:
    PlayerProcess(QString binFolder, QSize size) : m_binFolder(std::move(binFolder)), m_size(size) {}

    bool isValid() const { return m_folder.isValid(); }
    const QString& binFolder() const { return m_binFolder; }
    // A file of the run's own folder.
    QString path(const QString& name) const { return m_folder.filePath(name); }
    pid_t pid() const { return pid_t(m_player.processId()); }

    // The shipped options with some values replaced, as the user's replacement file.
    bool writeOptions(const ShippedOptions::Values& values) const {
        return ShippedOptions::writeWith(m_binFolder + "/data/qel-options.xml", values,
                                         path("home/Documents"));
    }
    static bool writeText(const QString& path, const QString& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text.toUtf8()) >= 0 &&
               file.flush();
    }

    // The edition, then the player's further arguments (an event script, say).
    bool launch(const QString& edition, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", path("home"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("XDG_DOCUMENTS_DIR");
        m_player.setProcessEnvironment(environment);
        m_player.setStandardOutputFile(QProcess::nullDevice());
        m_player.setReadChannel(QProcess::StandardError);
        m_player.start(m_binFolder + "/qel",
                       QStringList{"--verbose", "--language", edition, "--start", "window", "--size",
                                   QString("%1x%2").arg(m_size.width()).arg(m_size.height())} +
                           arguments);
        return m_player.waitForStarted();
    }

    // When the log's next line that matches came, on the monotonic clock; none by then.
    std::optional<double> waitForLine(const QRegularExpression& line, double untilSeconds) {
        while (FrameTimeRecorder::monotonicSeconds() < untilSeconds) {
            while (m_player.canReadLine())
                if (line.match(QString::fromUtf8(m_player.readLine().trimmed())).hasMatch())
                    return FrameTimeRecorder::monotonicSeconds();
            if (!m_player.waitForReadyRead(50) && m_player.state() == QProcess::NotRunning)
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Reads the log on for that long, or until the player has quit.
    void drainLogFor(double seconds) {
        const double limit = FrameTimeRecorder::monotonicSeconds() + seconds;
        while (FrameTimeRecorder::monotonicSeconds() < limit && m_player.state() != QProcess::NotRunning) {
            m_player.waitForReadyRead(50);
            m_player.readAll();
        }
        m_player.waitForFinished(0);
    }

    // Once it has quit: whether it did with status 0.
    bool quitCleanly() const {
        return m_player.state() == QProcess::NotRunning && m_player.exitStatus() == QProcess::NormalExit &&
               m_player.exitCode() == 0;
    }

private:
    QString m_binFolder;
    QSize m_size;
    QTemporaryDir m_folder;
    QProcess m_player;
};
