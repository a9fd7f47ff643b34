#pragma once

#include <QHash>
#include <QString>
#include <optional>

class CheckProblems;
class DocumentaryFolder;
class WaveFormVO;

// One film or sound and the waveform the content gives it: its cue-point file must
// run in order and within the film, its waveform file must last as long as the film,
// and each cue point a part of the waveform names must be in the cue-point file.
class StreamCheck {
public:
    // How far a cue point or a subtitle may lie past the film's measured end: a
    // container's length is only as exact as its last packet.
    static constexpr double END_SLACK_SECONDS = 0.5;
    // How much shorter or longer than its film a waveform may be before the curve
    // visibly parts from the sound.
    static constexpr double WAVE_LENGTH_SLACK_SECONDS = 1;

    // `film` is the media file as the player names it (media/video/...).
    StreamCheck(DocumentaryFolder& folder, CheckProblems& problems, const WaveFormVO& waveForm, QString film);

    // `contentFile` is the file that defines the waveform, for the parts' problems.
    void run(const QString& contentFile);
    // The time of cue point `name` (any case); none when the file lacks it.
    std::optional<double> timeOf(const QString& name) const;
    // Measured when the media are in the folder, else the waveform's length.
    std::optional<double> filmSeconds() const;
    const QString& cuePointFile() const { return m_cuePointFile; }

private:
    void readCuePoints();
    void readWaveLength();
    void checkCuePoints();
    void checkWaveLength();
    void checkParts(const QString& contentFile);
    int cuePointLine(const QString& name);

    DocumentaryFolder& m_folder;
    CheckProblems& m_problems;
    const WaveFormVO& m_waveForm;
    QString m_film;
    QString m_cuePointFile;
    QString m_waveFile;
    // In file order; names lowered as the player keeps them.
    std::vector<std::pair<QString, double>> m_cuePoints;
    QHash<QString, double> m_times;
    std::optional<double> m_measuredSeconds;
    std::optional<double> m_waveSeconds;
};
