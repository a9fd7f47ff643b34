#include "engine/time/Timer.h"

#include "engine/time/FrameDriver.h"

#include <algorithm>

namespace {
constexpr double MIN_INTERVAL = 1e-6;
} // namespace

Timer::Timer(double intervalSeconds, int repeatCount)
    : m_interval(intervalSeconds), m_repeatCount(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (m_running)
        return;
    m_running = true;
    scheduleNext();
}

void Timer::stop() {
    if (m_task)
        m_scheduler->cancel(m_task);
    m_task = 0;
    m_running = false;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::scheduleNext() {
    m_scheduler = &FrameDriver::current().scheduler();
    // A tick with no interval would be due again inside the same update, forever:
    // such a timer ticks once per frame instead.
    m_task = m_scheduler->delay(std::max(m_interval, MIN_INTERVAL), [this] { onDue(); });
}

void Timer::onDue() {
    m_task = 0;
    ++m_count;
    const bool last = m_repeatCount > 0 && m_count >= m_repeatCount;
    if (last)
        m_running = false;
    else
        scheduleNext();
    const std::weak_ptr<bool> alive = m_alive;
    tickSgnl.dispatch();
    // A tick listener may have destroyed the timer.
    if (last && !alive.expired())
        completeSgnl.dispatch();
}
