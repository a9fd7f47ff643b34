#pragma once

#include <QString>

// The section names of the engine; "splash" and "doc" are the ones requested.
struct SectionNameList {
    static inline const QString SPLASH = QStringLiteral("splash");
    static inline const QString DOC = QStringLiteral("doc");
    static inline const QString VIDEO = QStringLiteral("video");
    static inline const QString GRAPH = QStringLiteral("graph");
};
