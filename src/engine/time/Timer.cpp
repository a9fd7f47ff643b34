#include "engine/time/Timer.h"

#include "engine/time/FrameDriver.h"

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
    m_driver = &FrameDriver::current();
    m_phaseStart = m_driver->now();
    m_phaseTicks = 0;
    scheduleNext();
}

void Timer::stop() {
    if (m_task)
        m_driver->scheduler().cancel(m_task);
    m_task = 0;
    m_running = false;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::setInterval(double seconds) {
    // Restart the phase at the pending tick, which keeps its due time. A once-per-frame
    // tick has none yet: onDue restarts the phase at the frame that runs it.
    if (m_running && !m_pendingEveryFrame) {
        m_phaseStart += m_phaseTicks * m_interval;
        m_phaseTicks = 0;
    }
    m_interval = seconds;
}

bool Timer::ticksEveryFrame() const {
    // A tick with no interval would be due again inside the same update, forever.
    return m_interval < MIN_INTERVAL;
}

void Timer::scheduleNext() {
    m_pendingEveryFrame = ticksEveryFrame();
    if (m_pendingEveryFrame) {
        m_task = m_driver->scheduler().delay(MIN_INTERVAL, [this] { onDue(); });
        return;
    }
    // After a frame longer than the interval, this due time may have passed already: the
    // scheduler then runs the tick in the same update, in its place among the due tasks.
    ++m_phaseTicks;
    m_task = m_driver->scheduler().at(m_phaseStart + m_phaseTicks * m_interval, [this] { onDue(); });
}

void Timer::onDue() {
    m_task = 0;
    if (m_pendingEveryFrame) {
        m_phaseStart = m_driver->now();
        m_phaseTicks = 0;
    }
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
