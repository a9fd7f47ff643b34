/*
 * Keeps tasks in a map ordered by id and, at each update, runs the earliest due one until none is
 * left.
 */
#include "engine/time/Scheduler.h"

namespace {
// Manual drivers step by 1/60 s: sums of such steps miss exact due times by rounding.
constexpr double DUE_TOLERANCE = 1e-9;
} // namespace

Scheduler::TaskId Scheduler::delay(double seconds, std::function<void()> task) {
    return at(m_clock.now() + (seconds > 0 ? seconds : 0), std::move(task));
}

Scheduler::TaskId Scheduler::at(double time, std::function<void()> task) {
    const TaskId id = ++m_lastId;
    m_tasks.emplace(id, Task{time, std::move(task)});
    return id;
}

void Scheduler::cancel(TaskId id) {
    m_tasks.erase(id);
}

void Scheduler::update() {
    // The search starts over after each task, since a task may add or cancel others.
    for (;;) {
        auto next = m_tasks.end();
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
            // The strict comparison lets the lowest id win among equal due times.
            if (it->second.due <= m_clock.now() + DUE_TOLERANCE &&
                (next == m_tasks.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_tasks.end())
            return;
        // Taken out and erased before the call, so the running task is no longer pending and
        // cancelling its own id is harmless.
        auto run = std::move(next->second.run);
        m_tasks.erase(next);
        run();
    }
}
