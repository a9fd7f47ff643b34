#include "waveform/WaveDataParser.h"

#include "content/XmlValues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <pugixml.hpp>
#include <utility>

namespace {
constexpr std::size_t BYTES_PER_POINT = 32;

// Frame numbers beyond the 32-bit range are cut to it; not a number reads as 0.
int integerOf(double number) {
    if (std::isnan(number))
        return 0;
    return int(
        std::clamp(number, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Names are compared inline and unrolled: this runs for every point and attribute of
// a file, tens of thousands of times, where a call to strcmp or a loop over the
// expected name costs more than the comparison. Stops at the first difference, so it
// never reads past the end of a shorter name.
template <std::size_t N, std::size_t... I>
bool namedAs(const char* name, const char (&expected)[N], std::index_sequence<I...>) {
    return ((name[I] == expected[I]) && ...);
}

template <std::size_t N> bool named(const char* name, const char (&expected)[N]) {
    return namedAs(name, expected, std::make_index_sequence<N>());
}

// A file holds tens of thousands of points: read each one's two attributes in a
// single pass over its attribute list.
WaveDataVO::Point pointOf(const pugi::xml_node& point) {
    WaveDataVO::Point read{0, 0};
    for (pugi::xml_attribute attribute = point.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        if (named(name, "frame"))
            read.frame = integerOf(XmlValues::number(attribute.value()));
        else if (named(name, "value"))
            read.value = XmlValues::number(attribute.value());
    }
    return read;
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
    const pugi::xml_node points = wave.child("points");
    // Counting the points first would walk them all once more; a point takes some
    // 40 bytes of the file, so this is room for all of them in most files.
    data.points.reserve(size_t(text.size()) / BYTES_PER_POINT);
    for (pugi::xml_node node = points.first_child(); node; node = node.next_sibling()) {
        if (named(node.name(), "point"))
            data.points.push_back(pointOf(node));
    }
    return data;
}
