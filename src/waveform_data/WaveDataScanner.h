#pragma once

#include "waveform_data/WaveDataVO.h"

#include <QByteArray>
#include <optional>
#include <string_view>

// Reads a waveform file of the plain shape the waveform tools write in one pass over
// its bytes, without building a document: an optional UTF-8 mark and declaration,
// `wave` holding elements of plain text and one `points` list of empty `point`
// elements whose only attributes are `frame` and `value`, double-quoted, and nothing but
// ASCII after the mark. That shape is a strict part of XML, so whatever this accepts
// reads the same as through a document and holds no byte that is not UTF-8. Anything
// else (comments, references, other attributes or elements, other letters, a broken
// file) gives nothing and is left to the document reader. Pure; any thread.
class WaveDataScanner {
public:
    // Nothing for a text that borrows raw data, as it need not end in a NUL.
    static std::optional<WaveDataVO> scan(const QByteArray& text);

private:
    WaveDataScanner(const char* begin, const char* end) : m_at(begin), m_end(end) {}

    bool document();
    bool waveChild();
    bool valuedElement(std::string_view name);
    void keepHeaderValue(std::string_view name, double value);
    bool pointList();

    const char* m_at;
    const char* m_end;
    WaveDataVO m_data;
    bool m_pointsRead = false;
    bool m_deltaRead = false;
    bool m_maxValueRead = false;
    bool m_framesPerSecondRead = false;
};
