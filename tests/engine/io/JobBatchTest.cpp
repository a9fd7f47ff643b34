/*
 * Checks that a batch of jobs runs each job exactly once, however the thread pool is occupied, and
 * that work is divided into ranges without gaps. The tests count runs in one atomic per job, as
 * jobs may run on several threads at once.
 */
#include "engine/io/JobBatch.h"

#include <QThreadPool>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
// The jobs hold a reference to `runs`, which must therefore outlive the batch and keep its size;
// the index is copied, so each job counts in its own slot.
std::vector<JobBatch::Job> countingJobs(std::vector<std::atomic<int>>& runs) {
    std::vector<JobBatch::Job> jobs;
    for (size_t job = 0; job < runs.size(); ++job)
        jobs.push_back([&runs, job] { ++runs[job]; });
    return jobs;
}

TEST(JobBatchTest, EveryJobRunsOnceAndTheBatchEndsWhenAllHave) {
    for (const size_t count : {size_t(0), size_t(1), size_t(200)}) {
        std::vector<std::atomic<int>> runs(count);
        JobBatch::run(countingJobs(runs));
        for (const auto& run : runs)
            EXPECT_EQ(run, 1) << count;
    }
}

// A worker waiting for a batch when every other worker is busy runs the jobs itself.
TEST(JobBatchTest, AWorkerWaitingWhileThePoolIsFullRunsTheJobsItself) {
    QThreadPool* pool = QThreadPool::globalInstance();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> busy = 0;
    // Takes up all the workers but one. That last one will run the batch, and it finds nobody free
    // to help.
    for (int i = 0; i < pool->maxThreadCount() - 1; ++i)
        pool->start([released, &busy] {
            ++busy;
            released.wait();
        });
    // A task that has been started may still be queued; the batch is begun only once the others
    // really are blocked.
    while (busy < pool->maxThreadCount() - 1)
        std::this_thread::yield();
    std::vector<std::atomic<int>> runs(20);
    std::promise<void> ended;
    pool->start([&] {
        JobBatch::run(countingJobs(runs));
        ended.set_value();
    });
    // The others are released only after this, so a batch that waited for them would never end.
    // The time limit turns that into a failed check instead of a test that hangs.
    EXPECT_EQ(ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    release.set_value();
    pool->waitForDone();
    for (const auto& run : runs)
        EXPECT_EQ(run, 1);
}

TEST(JobBatchTest, RangesCoverTheItemsInOrderAndAreNeverTooSmallToWakeAWorkerFor) {
    for (const size_t items : {size_t(0), size_t(3), size_t(47), size_t(10000)}) {
        // With at least 8 items to a range, 3 items can only make one short range, which the check
        // below allows, and 47 make 5 ranges at most, since 6 would need 48.
        const std::vector<JobBatch::Range> ranges = JobBatch::rangesFor(items, 8);
        EXPECT_EQ(ranges.empty(), items == 0) << items;
        EXPECT_LE(ranges.size(), 4 * JobBatch::workerCount()) << items;
        size_t next = 0;
        for (const JobBatch::Range& range : ranges) {
            EXPECT_EQ(range.from, next) << items;
            EXPECT_TRUE(range.to - range.from >= 8 || ranges.size() == 1) << items;
            next = range.to;
        }
        EXPECT_EQ(next, items);
    }
}

TEST(JobBatchTest, RunOneOfFirstTakesOnlyAmongTheFirstJobs) {
    std::vector<std::atomic<int>> runs(6);
    // With 0 as the second argument no worker takes jobs, so the count of 4 is exact. Jobs 4 and 5
    // stay unrun until finish().
    JobBatch batch(countingJobs(runs), 0);
    int taken = 0;
    while (batch.runOneOfFirst(4))
        ++taken;
    EXPECT_EQ(taken, 4) << "no worker was started";
    EXPECT_EQ(runs[4] + runs[5], 0);
    batch.finish();
    for (const auto& run : runs)
        EXPECT_EQ(run, 1);
}
} // namespace
