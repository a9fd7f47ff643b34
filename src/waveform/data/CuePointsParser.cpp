/*
 * Reads cue-point XML into records in file order, with times turned from milliseconds into
 * seconds. Text that is not well-formed gives no list at all, and a problem with its line if the
 * caller collects them.
 */
#include "waveform/data/CuePointsParser.h"

#include "common/SourceLines.h"
#include "common/XmlValues.h"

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
    CuePointList cuePoints;
    // Only direct children of the root with this name are read; if there are none, the result is
    // an empty list, not nullopt.
    for (const pugi::xml_node cuePoint : document.document_element().children("CuePoint")) {
        const double milliseconds = XmlValues::number(cuePoint.child_value("Time"));
        // The index is the list's size before the append, so it counts from 0; a time of 1500
        // becomes 1.5.
        cuePoints.push_back(std::make_shared<CuePointVO>(video, milliseconds / 1000,
                                                         XmlValues::text(cuePoint.child_value("Name")),
                                                         int(cuePoints.size())));
    }
    return cuePoints;
}
