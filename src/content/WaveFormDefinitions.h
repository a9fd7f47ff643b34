#pragma once

#include "common/ReadProblemVO.h"
#include "content/ContentValues.h"
#include "engine/Log.h"
#include "engine/io/JobBatch.h"
#include "waveform_data/WaveFormVO.h"

#include <cstddef>
#include <future>
#include <latch>
#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_node;
} // namespace pugi

// The <waveform> definitions of one content file read into records, each in two steps:
// its shell (id and file names), then its parts. Read here, one after another. Read on
// workers (from a worker), every shell is read first, so that the elements may name the
// records at once; then, while the rest of the content is read, each record's parts and
// its cue-point and waveform files, which the record takes there when nothing in them was
// odd and which are kept for the main thread otherwise. Either way a definition says the
// same problems, in the order of a reading in turn: its parts', then its file names'.
// The records are used elsewhere only once finish() has returned; one thread calls.
class WaveFormDefinitions {
public:
    // `values` are those of the file the entries come from.
    WaveFormDefinitions(const ContentValues& values, std::vector<pugi::xml_node> entries);
    // Waits for the workers, as finish() does.
    ~WaveFormDefinitions();
    WaveFormDefinitions(const WaveFormDefinitions&) = delete;
    WaveFormDefinitions& operator=(const WaveFormDefinitions&) = delete;

    void readHere();
    // Returns once every shell is read; the files are cut with the sampling step given,
    // which each reading waits for once its files are read.
    void readOnWorkers(std::shared_future<int> pointsFrequency);
    // Waits until every record and its files are read.
    void finish();

    // In reading order: shells until the reading is finished.
    const std::vector<std::shared_ptr<WaveFormVO>>& records() const { return m_records; }
    // Every definition's problems, once finished, a repeated id among them.
    std::vector<ReadProblemVO> problems() const;
    // The files read for definition `index` that its record left to the main thread;
    // none when they were taken ahead, or not read.
    std::optional<WaveFormVO::FilesRead> takeFilesLeft(size_t index);

private:
    void readShells(JobBatch::Range range, Log::Lines& lines);
    void readParts(size_t index, Log::Lines& lines);

    ContentValues m_values;
    std::vector<pugi::xml_node> m_entries;
    std::vector<std::shared_ptr<WaveFormVO>> m_records;
    std::vector<std::vector<ReadProblemVO>> m_shellProblems;
    std::vector<std::vector<ReadProblemVO>> m_partProblems;
    std::vector<std::optional<WaveFormVO::FilesRead>> m_filesLeft;
    std::vector<Log::Lines> m_shellLines;
    std::vector<Log::Lines> m_partLines;
    // Valid when read on workers.
    std::shared_future<int> m_pointsFrequency;
    std::unique_ptr<std::latch> m_shellsRead;
    std::unique_ptr<JobBatch> m_workers;
};
