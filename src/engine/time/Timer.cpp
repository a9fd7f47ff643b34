#include "engine/time/Timer.h"

#include "engine/time/FrameDriver.h"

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
        FrameDriver::current().scheduler().cancel(m_task);
    m_task = 0;
    m_running = false;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::scheduleNext() {
    m_task = FrameDriver::current().scheduler().delay(m_interval, [this] { onDue(); });
}

void Timer::onDue() {
    m_task = 0;
    ++m_count;
    const bool last = m_repeatCount > 0 && m_count >= m_repeatCount;
    if (last)
        m_running = false;
    else
        scheduleNext();
    tickSgnl.dispatch();
    if (last)
        completeSgnl.dispatch();
}
