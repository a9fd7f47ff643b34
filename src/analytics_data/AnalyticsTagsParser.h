#pragma once

#include "analytics_data/AnalyticsTagsVO.h"
#include "common/ReadProblemVO.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Reads the analytics tag file (docs/analytics-tags.md), in the encoding its
// declaration names. None, with a problem, when the text is not well-formed XML.
// Otherwise every problem goes to `problems` with `fileName` and its line, and the
// value it concerns is left empty: another root element is read all the same; a
// missing or second <site> or <settings>, a site address that is not http or https,
// a site number that is not a positive integer or a path that is not relative to the
// site leave nothing to report; a page without key, or with a key already given, is
// left out (the first entry of a key is kept); a page without name reports its key;
// one without a positive level-2 number is reported without its group. Any thread.
class AnalyticsTagsParser {
public:
    static std::optional<AnalyticsTagsVO> parse(const QByteArray& text, const QString& fileName,
                                                std::vector<ReadProblemVO>* problems = nullptr);
};
