/*
 * Checks one film or sound against its cue-point and waveform files and adds what it finds to the
 * shared problem list. run() first gathers the lengths and the cue points, then compares them,
 * because the checks work from what the gathering steps stored. A length that cannot be had stays
 * empty, and the comparisons that need it are skipped. timeOf() and filmSeconds() answer from the
 * same stored values, so they have nothing to give before run().
 */
#include "StreamCheck.h"

#include "CheckProblems.h"
#include "DocumentaryFolder.h"

#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveFormVO.h"

#include <cmath>

// The folder, the problem list and the waveform are held by reference and must outlive this
// object. An absent source becomes an empty name, which the reading steps take as nothing to read.
StreamCheck::StreamCheck(DocumentaryFolder& folder, CheckProblems& problems, const WaveFormVO& waveForm,
                         QString film)
    : m_folder(folder), m_problems(problems), m_waveForm(waveForm), m_film(std::move(film)),
      m_cuePointFile(waveForm.cuePointsSrc.value_or(QString())),
      m_waveFile(waveForm.src.value_or(QString())) {}

void StreamCheck::run(const QString& contentFile) {
    if (m_folder.hasMedia())
        m_measuredSeconds = m_folder.mediaSeconds(m_film);
    readCuePoints();
    // Must precede checkCuePoints(): when nothing was measured, the waveform's length is the
    // film's end used there.
    readWaveLength();
    checkCuePoints();
    checkWaveLength();
    checkParts(contentFile);
}

std::optional<double> StreamCheck::timeOf(const QString& name) const {
    const auto found = m_times.constFind(name.toLower());
    return found == m_times.constEnd() ? std::nullopt : std::optional<double>(*found);
}

std::optional<double> StreamCheck::filmSeconds() const {
    return m_measuredSeconds ? m_measuredSeconds : m_waveSeconds;
}

void StreamCheck::readCuePoints() {
    if (m_cuePointFile.isEmpty())
        return;
    const auto text = m_folder.read(m_cuePointFile, m_problems);
    if (!text)
        return;
    std::vector<ReadProblemVO> read;
    const auto list = CuePointsParser::parse(*text, nullptr, m_cuePointFile, &read);
    m_problems.addRead(read);
    for (const auto& cuePoint : list.value_or(CuePointsParser::CuePointList{})) {
        m_cuePoints.emplace_back(cuePoint->name, cuePoint->time);
        // A repeated name keeps its last time here, while m_cuePoints keeps every entry for the
        // order check.
        m_times.insert(cuePoint->name, cuePoint->time);
    }
}

// The length counts the frames up to and including the last point, hence the + 1: a last frame of
// 259 with delta 10 at 25 frames per second gives 250 / 25 = 10 seconds.
void StreamCheck::readWaveLength() {
    if (m_waveFile.isEmpty() || m_cuePointFile.isEmpty())
        return;
    const auto text = m_folder.read(m_waveFile, m_problems);
    if (!text)
        return;
    std::vector<ReadProblemVO> read;
    const WaveDataVO data = WaveDataParser::parse(*text, m_waveFile, &read);
    m_problems.addRead(read);
    // Frame numbers count from the film's start frame, `delta`.
    if (data.ok && !data.points.empty() && data.framesPerSecond > 0)
        m_waveSeconds = double(data.points.back().frame - data.delta + 1) / data.framesPerSecond;
}

// The line of the cue point's time, what the problems are about. The names in the
// file may be written in any case; the player lowers them.
int StreamCheck::cuePointLine(const QString& name) {
    // XPath 1.0 has no lower-case function, so translate() folds the letters A to Z. A repeated
    // name yields the line of its first entry.
    return m_folder.lines(m_cuePointFile)
        .lineOf("/*/CuePoint[translate(normalize-space(Name), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', "
                "'abcdefghijklmnopqrstuvwxyz') = $name]/Time",
                name);
}

void StreamCheck::checkCuePoints() {
    // Only neighbours are compared, and equal times pass: the times 5, 3, 4 report the 3 alone.
    for (size_t i = 1; i < m_cuePoints.size(); ++i) {
        const auto& [name, time] = m_cuePoints[i];
        if (time < m_cuePoints[i - 1].second)
            m_problems.add(
                m_cuePointFile, cuePointLine(name),
                QString("cue point \"%1\" at %2 comes before \"%3\" at %4: the file is out of order")
                    .arg(name, CheckProblems::seconds(time), m_cuePoints[i - 1].first,
                         CheckProblems::seconds(m_cuePoints[i - 1].second)));
    }
    const auto film = filmSeconds();
    if (!film)
        return;
    for (const auto& [name, time] : m_cuePoints) {
        // With a film of 60 seconds, 60.5 still passes and 60.6 is reported.
        if (time > *film + END_SLACK_SECONDS)
            m_problems.add(
                m_cuePointFile, cuePointLine(name),
                QString("cue point \"%1\" at %2 is past the end of %3 (%4)")
                    .arg(name, CheckProblems::seconds(time), m_film, CheckProblems::seconds(*film)));
    }
}

void StreamCheck::checkWaveLength() {
    // filmSeconds() would not do here: without a measured length it would compare the waveform
    // with itself.
    if (!m_measuredSeconds || !m_waveSeconds)
        return;
    // Positive when the waveform ends first: 62 measured against 60 gives 2, reported as
    // "shorter".
    const double gap = *m_measuredSeconds - *m_waveSeconds;
    if (std::abs(gap) <= WAVE_LENGTH_SLACK_SECONDS)
        return;
    m_problems.add(m_waveFile, m_folder.lines(m_waveFile).lineOf("(/*/points/point)[last()]"),
                   QString("the waveform lasts %1, %2 %3 than %4 (%5)")
                       .arg(CheckProblems::seconds(*m_waveSeconds), CheckProblems::seconds(std::abs(gap)),
                            gap > 0 ? "shorter" : "longer", m_film,
                            CheckProblems::seconds(*m_measuredSeconds)));
}

void StreamCheck::checkParts(const QString& contentFile) {
    if (m_cuePointFile.isEmpty())
        return;
    const int line = m_folder.lines(contentFile).lineOf("/*/waveforms/waveform[@id = $name]", m_waveForm.id);
    for (const auto& part : m_waveForm.parts) {
        const auto start = timeOf(part->start);
        const auto end = timeOf(part->end);
        for (const auto& [name, time] : {std::pair{part->start, start}, std::pair{part->end, end}}) {
            if (!time)
                m_problems.add(contentFile, line,
                               QString("waveform %1: cue point \"%2\" of a part is not in %3")
                                   .arg(m_waveForm.id, name, m_cuePointFile));
        }
        // Both times must be known, so a name already reported as missing brings no second
        // problem. Equal times are reported too, as such a part has no length.
        if (start && end && *end <= *start)
            m_problems.add(contentFile, line,
                           QString("waveform %1: the part from \"%2\" to \"%3\" ends before it starts")
                               .arg(m_waveForm.id, part->start, part->end));
    }
}
