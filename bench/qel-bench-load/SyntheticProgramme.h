#pragma once

#include <QString>

// Writes a documentary's whole data set into `root`/data: an options file, a French
// content file and, per filmed section, two parallel streams with their cue-point
// and waveform files (one point per frame at 25 fps, as shipped). `sections` sets the
// programme's length; the content is deterministic.
class SyntheticProgramme {
public:
    static constexpr double SECTION_SECONDS = 45;
    static constexpr int PARTS_PER_STREAM = 3;

    static bool write(const QString& root, int sections);
};
