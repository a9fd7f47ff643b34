#pragma once

#include <QString>

// One subtitle: shown while begin <= media time <= end (seconds); `text` holds its
// lines separated by line breaks.
struct SubtitleVO {
    double begin = 0;
    double end = 0;
    QString text;
};
