#include "engine/io/JobBatch.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {
constexpr size_t JOBS_PER_WORKER = 4;
} // namespace

// What the waiting thread and the workers share; a worker that starts once every job has
// been taken finds nothing to do and touches no job.
struct JobBatch::Shared : std::enable_shared_from_this<Shared> {
    Shared(std::vector<Job> all, size_t workers)
        : jobs(std::move(all)), workersWanted(std::min(jobs.size(), workers)) {}

    // Waking a worker takes a while: each one started wakes two more before it works, so
    // that the workers come in a few steps and nobody waits for all of them to be woken.
    void startWorkers() {
        if (next >= jobs.size())
            return;
        for (int i = 0; i < 2 && workersStarted++ < workersWanted; ++i)
            QThreadPool::globalInstance()->start([shared = shared_from_this()] {
                shared->startWorkers();
                shared->work();
            });
    }

    // Takes jobs until none is left untaken.
    void work() {
        for (size_t job = next++; job < jobs.size(); job = next++)
            run(job);
    }

    void run(size_t job) {
        jobs[job]();
        const std::lock_guard lock(mutex);
        if (++ended == jobs.size())
            allEnded.notify_all();
    }

    std::vector<Job> jobs;
    const size_t workersWanted;
    std::atomic<size_t> workersStarted = 0;
    std::atomic<size_t> next = 0;
    std::mutex mutex;
    std::condition_variable allEnded;
    size_t ended = 0;
};

JobBatch::JobBatch(std::vector<Job> jobs, size_t workers)
    : m_shared(std::make_shared<Shared>(std::move(jobs), workers)) {
    m_shared->startWorkers();
}

std::vector<JobBatch::Range> JobBatch::rangesFor(size_t items, size_t leastPerJob) {
    const size_t count = std::clamp<size_t>(items / std::max<size_t>(1, leastPerJob),
                                            std::min<size_t>(1, items), JOBS_PER_WORKER * workerCount());
    std::vector<Range> ranges;
    for (size_t range = 0; range < count; ++range)
        ranges.push_back({items * range / count, items * (range + 1) / count});
    return ranges;
}

size_t JobBatch::workerCount() {
    return size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
}

JobBatch::~JobBatch() {
    finish();
}

void JobBatch::finish() {
    m_shared->work();
    std::unique_lock lock(m_shared->mutex);
    m_shared->allEnded.wait(lock, [this] { return m_shared->ended == m_shared->jobs.size(); });
}

bool JobBatch::runOneOfFirst(size_t count) {
    size_t job = m_shared->next;
    while (job < std::min(count, m_shared->jobs.size()))
        if (m_shared->next.compare_exchange_weak(job, job + 1)) {
            m_shared->run(job);
            return true;
        }
    return false;
}

void JobBatch::run(std::vector<Job> jobs) {
    JobBatch(std::move(jobs)).finish();
}
