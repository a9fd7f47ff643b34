#pragma once

#include <QString>

// Cue-point names compare in any case, so every record keeps them lower-cased: the cue
// points, the parts that end on them and the sections that start and end on them.
// Any thread.
class CueNames {
public:
    // `name` as QString::toLower gives it. The names the tools write are ASCII, which is
    // lowered here in one pass and one allocation at most (none when already lower-case);
    // a name with another letter goes through Qt's general case mapping.
    static QString lowered(const QString& name);
};
