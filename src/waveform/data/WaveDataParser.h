#pragma once

#include "common/ReadProblemVO.h"
#include "waveform/data/WaveDataVO.h"

#include <QByteArray>
#include <vector>

// Reads a waveform file (root `wave`: `delta`, `maxValue`, `framesPerSecond`,
// `points`/`point` with `frame` and `value`). Pure and thread-safe: the loader runs
// it on a worker thread. A file that does not parse gives `ok` false and a problem.
class WaveDataParser {
public:
    // Files of the plain shape go through the scanner, the others through a document.
    static WaveDataVO parse(const QByteArray& text, const QString& fileName,
                            std::vector<ReadProblemVO>* problems = nullptr);
    // Through a document whatever the file's shape: what the scanner's reading must equal.
    static WaveDataVO parseDocument(const QByteArray& text, const QString& fileName,
                                    std::vector<ReadProblemVO>* problems = nullptr);
};
