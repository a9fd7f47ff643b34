#include "waveform/WaveDataParser.h"

#include "content/XmlValues.h"

#include <cmath>
#include <pugixml.hpp>

namespace {
int integerOf(double number) {
    return std::isfinite(number) ? int(number) : 0;
}
} // namespace

WaveDataVO WaveDataParser::parse(const QByteArray& text, const QString& fileName,
                                 std::vector<ReadProblemVO>* problems) {
    WaveDataVO data;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_minimal);
    if (!parsed) {
        if (problems)
            problems->push_back(
                {fileName, XmlValues::lineAt(text, parsed.offset), QString::fromUtf8(parsed.description())});
        return data;
    }
    const pugi::xml_node wave = document.document_element();
    data.ok = true;
    data.delta = integerOf(XmlValues::number(wave.child_value("delta")));
    data.maxValue = XmlValues::number(wave.child_value("maxValue"));
    data.framesPerSecond = integerOf(XmlValues::number(wave.child_value("framesPerSecond")));
    for (const pugi::xml_node point : wave.child("points").children("point")) {
        data.points.push_back({integerOf(XmlValues::number(point.attribute("frame").value())),
                               XmlValues::number(point.attribute("value").value())});
    }
    return data;
}
