#pragma once

#include <QString>

// One entry of the analytics tag file: what is reported when the page `key` opens.
struct AnalyticsPageVO {
    QString key;
    QString name;
    // The site's level-2 section the page belongs to; 0 when the file gives none.
    int level2 = 0;

    // The name grouped under its level-2 number, in the collector's "group / page"
    // form ("2 / about"); the name alone without a level-2 number.
    QString actionName() const { return level2 > 0 ? QString::number(level2) + " / " + name : name; }
};
