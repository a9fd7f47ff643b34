#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Jobs run together on the loaders' worker pool, the thread that waits for them taking
// its share: a job nobody has taken yet when the waiting starts runs on the waiting
// thread, so that a worker may wait for a batch without holding a thread of the pool idle
// or waiting on a job that has not started. The jobs run in no set order and must not
// touch what belongs to the main thread. Any thread; one thread waits for a batch.
class JobBatch {
public:
    using Job = std::function<void()>;

    // Starts the jobs at once, on as many workers as the pool has, or at most `workers`.
    explicit JobBatch(std::vector<Job> jobs, size_t workers = workerCount());
    // Waits for the jobs, as finish() does.
    ~JobBatch();
    JobBatch(const JobBatch&) = delete;
    JobBatch& operator=(const JobBatch&) = delete;

    // Runs here the jobs that no worker has taken, then waits until every job has ended.
    void finish();
    // Runs here the next job no worker has taken when it is one of the first `count`;
    // false when there is none left among them.
    bool runOneOfFirst(size_t count);

    // The jobs as one batch, from start to finish.
    static void run(std::vector<Job> jobs);
    // How many jobs of a batch run at once at most, on the workers.
    static size_t workerCount();
    // The items [from, to) of one job.
    struct Range {
        size_t from;
        size_t to;
    };
    // `items` like ones cut into the ranges of jobs, in order: a few for each worker, so
    // that the workers share them as they come, but none of fewer than `leastPerJob`
    // items, whose waking would cost more than their work; none without items.
    static std::vector<Range> rangesFor(size_t items, size_t leastPerJob);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
