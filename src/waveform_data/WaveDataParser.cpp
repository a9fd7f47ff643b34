#include "waveform_data/WaveDataParser.h"

#include "common/XmlValues.h"
#include "engine/io/SourceLines.h"
#include "waveform_data/WaveDataScanner.h"
#include "waveform_data/WaveFormPartVO.h"

#include <cmath>
#include <cstddef>
#include <pugixml.hpp>
#include <utility>

namespace {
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
            read.frame = WaveDataVO::integerOf(XmlValues::number(attribute.value()));
        else if (named(name, "value"))
            read.value = XmlValues::number(attribute.value());
    }
    return read;
}
} // namespace

WaveDataVO WaveDataParser::parse(const QByteArray& text, const QString& fileName,
                                 std::vector<ReadProblemVO>* problems) {
    std::optional<WaveDataVO> scanned = WaveDataScanner::scan(text);
    // The scanner takes ASCII only: a file with other bytes is left to the document
    // reader, which knows the encoding the file declares and says what is not UTF-8 in it.
    if (!scanned)
        return parseDocument(text, fileName, problems);
    checkHeader(*scanned, text, fileName, problems);
    return std::move(*scanned);
}

// Samples are timed by framesPerSecond: without a positive one every time would be
// infinite, so the file keeps no samples (its waveform continues at random); beyond
// any real rate they are timed at the rate the cue points cut at, so that the curve
// still plays with its film. A full scale that is not a number scales nothing.
void WaveDataParser::checkHeader(WaveDataVO& data, const QByteArray& text, const QString& fileName,
                                 std::vector<ReadProblemVO>* problems) {
    const SourceLines lines(text); // counted only when a problem needs its line
    const auto report = [&](const char* element, const QString& message) {
        if (!problems)
            return;
        const qsizetype at = text.indexOf(element);
        problems->push_back({fileName, lines.lineAt(at < 0 ? text.indexOf("<wave") : at), message});
    };
    if (data.framesPerSecond <= 0) {
        report("<framesPerSecond",
               "the file gives no positive framesPerSecond: its samples cannot be timed and "
               "are left out");
        data.points.clear();
    } else if (data.framesPerSecond > MAX_FRAMES_PER_SECOND) {
        report("<framesPerSecond", QStringLiteral("framesPerSecond %1 is more than %2: the samples are timed "
                                                  "at %3 frames a second")
                                       .arg(data.framesPerSecond)
                                       .arg(MAX_FRAMES_PER_SECOND)
                                       .arg(WaveFormPartVO::INITIAL_FPS));
        data.framesPerSecond = WaveFormPartVO::INITIAL_FPS;
    }
    if (!std::isfinite(data.maxValue)) {
        report("<maxValue", "maxValue is not a finite number: the samples scale to 0");
        data.maxValue = 0;
    }
}

WaveDataVO WaveDataParser::parseDocument(const QByteArray& text, const QString& fileName,
                                         std::vector<ReadProblemVO>* problems) {
    WaveDataVO data;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_minimal);
    if (!parsed) {
        if (problems)
            problems->push_back(
                {fileName, SourceLines(text).lineAt(parsed.offset), QString::fromUtf8(parsed.description())});
        return data;
    }
    ReadProblemVO::addInvalidUtf8(problems, fileName, SourceLines(text),
                                  parsed.encoding == pugi::encoding_utf8);
    const pugi::xml_node wave = document.document_element();
    data.ok = true;
    data.delta = WaveDataVO::integerOf(XmlValues::number(wave.child_value("delta")));
    data.maxValue = XmlValues::number(wave.child_value("maxValue"));
    data.framesPerSecond = WaveDataVO::integerOf(XmlValues::number(wave.child_value("framesPerSecond")));
    const pugi::xml_node points = wave.child("points");
    data.reservePointsFor(std::size_t(text.size()));
    for (pugi::xml_node node = points.first_child(); node; node = node.next_sibling()) {
        if (named(node.name(), "point"))
            data.points.push_back(pointOf(node));
    }
    // A file of another shape (a root or a list named otherwise) would read as a silent
    // curve without a word.
    if (!points && problems)
        problems->push_back({fileName, SourceLines(text).lineOf(wave),
                             "no points: <" + XmlValues::text(wave.name()) + "> holds no <points>"});
    checkHeader(data, text, fileName, problems);
    return data;
}
