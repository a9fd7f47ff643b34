#pragma once

#include <QString>

// Writes a documentary's data set into `target`/data made of `copies` copies of the
// one in `source`/data, one after another: chapters, elements and waveforms of each
// copy get their own ids and their own cue-point and waveform files, so a copy
// loads exactly as much as the original. One copy is the original itself.
class ProgrammeCopies {
public:
    static bool write(const QString& source, const QString& target, int copies, const QString& language);
};
