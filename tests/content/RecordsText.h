#pragma once

#include "content/ContentParser.h"

#include <QStringList>

// Every record a content file was read into, written out as lines: chapters, sections
// with their links, timings and elements, each element with what its kind holds, and
// each waveform with its owner, cue points, parts, samples, synthes and axis points.
// Two readings that give the same lines gave the same records.
class RecordsText {
public:
    static QStringList of(const ContentParser::ChapterList& chapters);
};
