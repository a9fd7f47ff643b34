#pragma once

#include "common/ReadProblemVO.h"
#include "waveform_data/WaveDataVO.h"

#include <QByteArray>
#include <vector>

// Reads a waveform file (root `wave`: `delta`, `maxValue`, `framesPerSecond`,
// `points`/`point` with `frame` and `value`). Pure and thread-safe: the loader runs
// it on a worker thread. A file that does not parse gives `ok` false and a problem; a
// file without a positive framesPerSecond keeps no samples, one whose framesPerSecond
// is above MAX_FRAMES_PER_SECOND has its samples timed at WaveFormPartVO::INITIAL_FPS,
// one whose maxValue is not finite has a full scale of 0, each with a problem.
class WaveDataParser {
public:
    // No film or sound is measured faster; the tools write 25. A rate far above it
    // would have the lanes draw (and make up) hundreds of thousands of samples a second.
    static constexpr int MAX_FRAMES_PER_SECOND = 120;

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
