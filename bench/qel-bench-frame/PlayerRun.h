#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// The player itself, headless, for a user of its own whose options start the programme
// at one section; it is started as a viewer would with --start window and asked for
// its frame times. The measure starts once its log has shown that section and the
// documentary's fade from the poster is over, and covers a given time: the player's
// processor time over that window, and the busy time of each display frame that
// started within it.
class PlayerRun {
public:
    struct Result {
        QString failure; // what went wrong; empty when measured
        double processorSecondsPerSecond = 0;
        std::vector<double> frameBusyMilliseconds;
    };

    PlayerRun(QString binFolder, QString sectionId, QSize size);

    Result play(double seconds);

private:
    QString prepare(double seconds);
    bool waitForSection(double limitSeconds);
    void drainLogFor(double seconds);
    std::vector<double> framesBetween(double fromSeconds, double toSeconds) const;
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QString m_binFolder;
    QString m_sectionId;
    QSize m_size;
    QTemporaryDir m_folder;
    QProcess m_player;
};
