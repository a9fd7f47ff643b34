/*
 * Generates a data set from nothing but a section count: the options, one content file and, for
 * both streams H and B of each section, a cue-point file and a wave file. Names hold the set
 * together: streamName() and cueName() serve the content file, the file names and the cue points
 * alike, so a change of pattern there reaches all of them. Nothing depends on the time or on a
 * random source, so the same count gives the same bytes on each run.
 */
#include "SyntheticProgramme.h"

#include <QDir>
#include <QFile>

namespace {
// A short write counts as a failure, just as a file that cannot be opened.
bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString streamName(int section, char stream) {
    // The number is padded to three digits: section 7 of stream H is "007H_S". From 1000 on it
    // simply grows longer.
    return QStringLiteral("%1%2_S").arg(section, 3, 10, QChar('0')).arg(stream);
}

// Story numbers alternate between the streams: H takes the even ones, B the odd.
QString cueName(int section, char stream, int part) {
    // In section 7, parts 0 and 1 of H are 007H_S_2 and 007H_S_4, and those of B are 007B_S_1 and
    // 007B_S_3.
    return QStringLiteral("%1_%2").arg(streamName(section, stream)).arg(part * 2 + (stream == 'H' ? 2 : 1));
}

QByteArray cuePointFile(int section, char stream) {
    // The text opens with the UTF-8 byte order mark, ahead of the XML declaration.
    QByteArray text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CuePoints>\n";
    const double step = SyntheticProgramme::SECTION_SECONDS / SyntheticProgramme::PARTS_PER_STREAM;
    // Runs one past the last part: that extra point, END_7 in section 7, closes the last part and
    // has the same name in both streams.
    for (int part = 0; part <= SyntheticProgramme::PARTS_PER_STREAM; ++part) {
        const QString name = part < SyntheticProgramme::PARTS_PER_STREAM
                                 ? cueName(section, stream, part)
                                 : QStringLiteral("END_%1").arg(section);
        text +=
            QStringLiteral("  <CuePoint><Time>%1</Time><Type>navigation</Type><Name>%2</Name></CuePoint>\n")
                .arg(int(part * step * 1000))
                .arg(name)
                .toUtf8();
    }
    return text + "</CuePoints>\n";
}

QByteArray waveFile(int section, char stream) {
    QByteArray text = "<?xml version=\"1.0\"?>\n<wave>\n  <maxValue>24</maxValue>\n  "
                      "<framesPerSecond>25</framesPerSecond>\n"
                      "  <points>\n";
    // The 25 is the framesPerSecond declared above; the two have to change together.
    const int frames = int(SyntheticProgramme::SECTION_SECONDS * 25);
    // Gives the two streams of a section different curves: section 0 starts from 72 for H ('H' is
    // 72) and from 66 for B.
    unsigned seed = unsigned(section * 31 + stream);
    for (int frame = 0; frame < frames; ++frame) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run.
        seed = seed * 1103515245u + 12345u;
        text += "    <point frame=\"" + QByteArray::number(frame) + "\" value=\"" +
                QByteArray::number((seed >> 16) % 4000 / 100.0, 'f', 2) + "\"/>\n";
    }
    return text + "  </points>\n</wave>\n";
}

QByteArray waveFormEntry(int section, char stream) {
    QByteArray text = "    <waveform id=\"wf-" + streamName(section, stream).toUtf8() + "\" src=\"" +
                      streamName(section, stream).toUtf8() + ".xml\" cuePointsSrc=\"" +
                      streamName(section, stream).toUtf8() + ".xml\">\n";
    for (int part = 0; part < SyntheticProgramme::PARTS_PER_STREAM; ++part) {
        // A part ends where the next part of the same stream begins, not at the other stream's
        // next cue. The last one ends at the closing point that cuePointFile() adds.
        const QString end = part + 1 < SyntheticProgramme::PARTS_PER_STREAM
                                ? cueName(section, stream, part + 1)
                                : QStringLiteral("END_%1").arg(section);
        text += "      <part start=\"" + cueName(section, stream, part).toUtf8() + "\" end=\"" +
                end.toUtf8() +
                "\">\n        <synthe title=\"Witness\" firstCaption=\"a caption\" time=\"4\" y=\"0.4\"/>\n"
                "        <videoSynthe title=\"Place\" time=\"1\" duration=\"3\"/>\n"
                "        <axisPoint time=\"2\" center=\"0.2\" amplitude=\"0.6\"/>\n      </part>\n";
    }
    return text + "    </waveform>\n";
}

// One pass over the sections fills three texts side by side, which the return then sets into their
// own lists. A section and the elements and waveforms it refers to thus come from the same turn of
// the loop.
QByteArray contentFile(int sections) {
    QByteArray waveForms;
    QByteArray elements;
    QByteArray chapter;
    for (int section = 0; section < sections; ++section) {
        QByteArray videos;
        for (const char stream : {'H', 'B'}) {
            const QByteArray name = streamName(section, stream).toUtf8();
            waveForms += waveFormEntry(section, stream);
            // The "wf-" prefix has to match the id that waveFormEntry() writes.
            elements += "    <video id=\"" + name + ".flv\" src=\"" + name + ".flv\" waveform=\"wf-" + name +
                        "\" subtitles=\"" + name + ".xml\"/>\n";
            videos += "        <video id=\"" + name + ".flv\"/>\n";
        }
        // The file gets a backslash and an n here, not a line break.
        elements += "    <text id=\"t" + QByteArray::number(section) + "\" value=\"A line\\nof text\"/>\n";
        // The section starts at the first cue of stream H, which is its default media too, and
        // ends at the point both streams share.
        chapter += "      <section id=\"" + QByteArray::number(section) + "\" tag=\"" +
                   QByteArray::number(section) + "_S\" duration=\"45\" start=\"" +
                   cueName(section, 'H', 0).toUtf8() + "\" end=\"END_" + QByteArray::number(section) +
                   "\" defaultMedia=\"" + streamName(section, 'H').toUtf8() + ".flv\">\n" + videos +
                   "        <text id=\"t" + QByteArray::number(section) +
                   "\" duration=\"3\" delay=\"1\"/>\n      </section>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n  <tutorials>\n"
           "    <tutorial id=\"singleWaveform\" desktop=\"assets/help/single.png\" "
           "mobile=\"assets/help/single_t.png\"/>\n"
           "  </tutorials>\n  <texts><skip>Skip</skip></texts>\n  <waveforms>\n" +
           waveForms + "  </waveforms>\n  <elements>\n" + elements +
           "  </elements>\n  <chapters>\n    <chapter id=\"c\" name=\"All\" transition=\"manual\">\n" +
           chapter + "    </chapter>\n  </chapters>\n</project>\n";
}

const QByteArray OPTIONS = R"(<?xml version="1.0" encoding="utf-8"?>
<options>
  <photosBaseURL>http://127.0.0.1:8080/photo/</photosBaseURL>
  <audiosBaseURL>http://127.0.0.1:8080/audio/</audiosBaseURL>
  <videosBaseURL>rtmp://127.0.0.1/cfx/st/</videosBaseURL>
  <videosBitRates>300,1000,2000,3000</videosBitRates>
  <pauseWhenSwitching>true</pauseWhenSwitching>
  <pauseWhenSwitchingDuration>2</pauseWhenSwitchingDuration>
  <panSpeed>5</panSpeed>
  <amplitudeFactor>0.7</amplitudeFactor>
  <waveformVisibleDuration>45</waveformVisibleDuration>
  <waveformPointsFrequency>3</waveformPointsFrequency>
  <waveformPadding>50</waveformPadding>
</options>
)";
} // namespace

// Writes into `root`/data, creating the folders as needed. False means that a folder or file could
// not be written; what was written before it is left in place.
bool SyntheticProgramme::write(const QString& root, int sections) {
    QDir dir(root);
    for (const char* folder : {"data/fr", "data/cuepoints", "data/waveforms"}) {
        if (!dir.mkpath(folder))
            return false;
    }
    bool written = save(dir.filePath("data/qel-options.xml"), OPTIONS) &&
                   save(dir.filePath("data/fr/content.xml"), contentFile(sections));
    // The flag is tested before each section and before each save, so nothing more is written
    // after a failure.
    for (int section = 0; section < sections && written; ++section) {
        for (const char stream : {'H', 'B'}) {
            // The cue-point file and the wave file share one name in two folders, as the src and
            // cuePointsSrc of the waveform entry expect.
            const QString name = streamName(section, stream) + ".xml";
            written = written &&
                      save(dir.filePath("data/cuepoints/" + name), cuePointFile(section, stream)) &&
                      save(dir.filePath("data/waveforms/" + name), waveFile(section, stream));
        }
    }
    return written;
}
