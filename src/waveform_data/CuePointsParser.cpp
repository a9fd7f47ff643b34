#include "waveform_data/CuePointsParser.h"

#include "common/XmlValues.h"
#include "engine/io/SourceLines.h"

#include <QSet>
#include <cmath>
#include <pugixml.hpp>

std::optional<CuePointsParser::CuePointList> CuePointsParser::parse(const QByteArray& text, VideoVO* video,
                                                                    const QString& fileName,
                                                                    std::vector<ReadProblemVO>* problems) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), size_t(text.size()));
    if (!parsed) {
        if (problems)
            problems->push_back(
                {fileName, SourceLines(text).lineAt(parsed.offset), QString::fromUtf8(parsed.description())});
        return std::nullopt;
    }
    const SourceLines lines(text);
    const auto report = [&](const pugi::xml_node& node, const QString& message) {
        if (problems)
            problems->push_back({fileName, lines.lineOf(node), message});
    };
    ReadProblemVO::addInvalidUtf8(problems, fileName, lines, parsed.encoding == pugi::encoding_utf8);
    CuePointList cuePoints;
    QSet<QString> names;
    const pugi::xml_node root = document.document_element();
    // A file of another shape (a root or entries named otherwise) would read as no cue
    // points at all without a word.
    if (!root.child("CuePoint"))
        report(root, "no cue points: <" + XmlValues::text(root.name()) + "> holds no <CuePoint>");
    for (const pugi::xml_node cuePoint : root.children("CuePoint")) {
        const QString name = XmlValues::text(cuePoint.child_value("Name"));
        const char* written = cuePoint.child_value("Time");
        const double milliseconds = XmlValues::number(written);
        // A time that playback can never pass, or a seek could not go to, would stall
        // or corrupt whatever named it: such an entry is left out.
        if (!std::isfinite(milliseconds) || milliseconds < 0) {
            report(cuePoint, "cue point \"" + name + "\" has time \"" + XmlValues::text(written) +
                                 "\", not milliseconds from the start: it is left out");
            continue;
        }
        auto record = std::make_shared<CuePointVO>(video, milliseconds / 1000, name, int(cuePoints.size()));
        if (names.contains(record->name))
            report(cuePoint, "cue point name \"" + record->name + "\" comes twice");
        names.insert(record->name);
        cuePoints.push_back(std::move(record));
    }
    return cuePoints;
}
