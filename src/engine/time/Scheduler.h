#pragma once

#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

// Calls functions when the clock reaches their due time. Driven by the FrameDriver
// after the frame signal and the tweens. Main thread only.
class Scheduler {
public:
    using TaskId = std::uint64_t;

    explicit Scheduler(const Clock& clock) : m_clock(clock) {}

    // Calls task once, at the first update where the clock has passed now + seconds.
    TaskId delay(double seconds, std::function<void()> task);
    // Calls task once, at the first update where the clock has reached time. A time
    // already passed keeps its place in the due-time order: scheduled by a running task,
    // it runs in the same update, before the tasks due after it.
    TaskId at(double time, std::function<void()> task);
    void cancel(TaskId id);
    bool isPending(TaskId id) const { return m_tasks.count(id) != 0; }
    // How many tasks wait; each update looks at every one of them.
    std::size_t pendingCount() const { return m_tasks.size(); }

    // Runs the due tasks in due-time order (then scheduling order). A task scheduled
    // by a running task with no delay runs in the same update.
    void update();

private:
    struct Task {
        double due;
        std::function<void()> run;
    };
    const Clock& m_clock;
    std::map<TaskId, Task> m_tasks;
    TaskId m_lastId = 0;
};
