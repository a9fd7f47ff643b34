#include "content/WaveFormDefinitions.h"

#include "content/DefinitionReader.h"
#include "engine/io/JobBatch.h"

#include <QSet>
#include <algorithm>
#include <pugixml.hpp>

namespace {
// Workers the reading of the waveforms leaves to the elements, which are read meanwhile.
constexpr size_t WORKERS_LEFT_TO_ELEMENTS = 2;
// Shells are quick: a few a job at least.
constexpr size_t SHELLS_PER_JOB = 8;

std::vector<ReadProblemVO> problemsSince(const ContentValues& values, size_t before) {
    return {values.problems().begin() + qsizetype(before), values.problems().end()};
}
} // namespace

WaveFormDefinitions::WaveFormDefinitions(const ContentValues& values, std::vector<pugi::xml_node> entries)
    : m_values(values.sibling()), m_entries(std::move(entries)), m_records(m_entries.size()),
      m_shellProblems(m_entries.size()), m_partProblems(m_entries.size()), m_filesLeft(m_entries.size()),
      m_partLines(m_entries.size()) {}

WaveFormDefinitions::~WaveFormDefinitions() {
    if (m_workers)
        m_workers->finish();
}

void WaveFormDefinitions::readHere() {
    m_shellLines.resize(1);
    readShells({0, m_entries.size()}, m_shellLines.front());
    Log::write(m_shellLines.front());
    for (size_t index = 0; index < m_entries.size(); ++index)
        readParts(index, m_partLines[index]);
}

// Every job of the shells comes before any of the parts, and a part's job waits for the
// last shell before it reads the record: the workers take the shells first, and so does
// this thread until none is left.
void WaveFormDefinitions::readOnWorkers(std::shared_future<int> pointsFrequency) {
    m_pointsFrequency = std::move(pointsFrequency);
    const std::vector<JobBatch::Range> shells = JobBatch::rangesFor(m_entries.size(), SHELLS_PER_JOB);
    m_shellLines.resize(shells.size());
    m_shellsRead = std::make_unique<std::latch>(std::ptrdiff_t(shells.size()));
    std::vector<JobBatch::Job> jobs;
    for (size_t job = 0; job < shells.size(); ++job)
        jobs.push_back([this, job, range = shells[job]] {
            readShells(range, m_shellLines[job]);
            m_shellsRead->count_down();
        });
    for (size_t index = 0; index < m_entries.size(); ++index)
        jobs.push_back([this, index] { readParts(index, m_partLines[index]); });
    const size_t readers = std::max<size_t>(1, JobBatch::workerCount() - WORKERS_LEFT_TO_ELEMENTS);
    m_workers = std::make_unique<JobBatch>(std::move(jobs), readers);
    while (m_workers->runOneOfFirst(shells.size())) {
    }
    m_shellsRead->wait();
    for (const Log::Lines& lines : m_shellLines)
        Log::write(lines);
}

void WaveFormDefinitions::finish() {
    if (m_workers)
        m_workers->finish();
    m_workers.reset();
    for (Log::Lines& lines : m_partLines)
        Log::write(std::exchange(lines, {}));
}

void WaveFormDefinitions::readShells(JobBatch::Range range, Log::Lines& lines) {
    const Log::Holding holding(lines);
    ContentValues values = m_values.sibling();
    DefinitionReader reader(values);
    for (size_t index = range.from; index < range.to; ++index) {
        const size_t before = values.problems().size();
        m_records[index] = reader.waveFormShell(m_entries[index]);
        m_shellProblems[index] = problemsSince(values, before);
    }
}

// On workers, the files the definition's names give are read while the shells are:
// only their cut waits for the record and its parts.
void WaveFormDefinitions::readParts(size_t index, Log::Lines& lines) {
    const Log::Holding holding(lines);
    ContentValues values = m_values.sibling();
    const pugi::xml_node& entry = m_entries[index];
    std::optional<WaveFormVO::FilesRead> files;
    if (m_pointsFrequency.valid()) {
        const WaveFormVO::FileReading reading =
            WaveFormVO::fileReadingOf(values.text(entry, "src"), values.text(entry, "cuePointsSrc"));
        if (!reading.cuePoints.isEmpty())
            files = reading.readHere();
        m_shellsRead->wait();
    }
    WaveFormVO& record = *m_records[index];
    record.setParts(DefinitionReader(values).partsOf(entry));
    m_partProblems[index] = values.problems();
    if (!files)
        return;
    record.cutFilesRead(*files, m_pointsFrequency.get());
    if (!record.takeFilesAhead(*files))
        m_filesLeft[index] = std::move(*files);
}

// A repeated id is said before the definition's own problems, as a reading in turn says it.
std::vector<ReadProblemVO> WaveFormDefinitions::problems() const {
    ContentValues composed = m_values.sibling();
    QSet<QString> ids;
    for (size_t index = 0; index < m_entries.size(); ++index) {
        composed.noteId(m_entries[index], m_records[index]->id, "waveform", ids);
        composed.addAll(m_partProblems[index]);
        composed.addAll(m_shellProblems[index]);
    }
    return composed.problems();
}

std::optional<WaveFormVO::FilesRead> WaveFormDefinitions::takeFilesLeft(size_t index) {
    return std::exchange(m_filesLeft[index], std::nullopt);
}
