#pragma once

#include "common/ReadProblemVO.h"
#include "waveform_data/WaveDataVO.h"

#include <QByteArray>
#include <vector>

// Reads a waveform file (root `wave`: `delta`, `maxValue`, `framesPerSecond`,
// `points`/`point` with `frame` and `value`). Pure and thread-safe: the loader runs
// it on a worker thread. A file that does not parse gives `ok` false and a problem; a
// file without a positive framesPerSecond keeps no samples, one whose maxValue is not
// finite has a full scale of 0, each with a problem.
class WaveDataParser {
public:
    // Files of the plain shape go through the scanner, the others through a document.
    static WaveDataVO parse(const QByteArray& text, const QString& fileName,
                            std::vector<ReadProblemVO>* problems = nullptr);
    // Through a document whatever the file's shape: what the reading through the
    // scanner must equal.
    static WaveDataVO parseDocument(const QByteArray& text, const QString& fileName,
                                    std::vector<ReadProblemVO>* problems = nullptr);

private:
    static void checkHeader(WaveDataVO& data, const QByteArray& text, const QString& fileName,
                            std::vector<ReadProblemVO>* problems);
};
