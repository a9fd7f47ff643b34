/*
 * Adds the driver's time between frames to m_time, and remembers the driver it subscribed to so
 * that stop() removes the listener from that same one.
 */
#include "engine/media/StandInClock.h"

#include "engine/time/FrameDriver.h"

StandInClock::~StandInClock() {
    stop();
}

void StandInClock::start(double seconds, bool playing) {
    stop();
    m_time = seconds;
    m_playing = playing;
    m_driver = &FrameDriver::current();
    m_lastFrame = m_driver->now();
    m_frameListener = m_driver->frameSgnl.add([this] { onFrame(); });
}

void StandInClock::stop() {
    if (m_driver)
        m_driver->frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    m_driver = nullptr;
}

void StandInClock::onFrame() {
    const double now = m_driver->now();
    const double elapsed = now - m_lastFrame;
    // Updated while paused too; otherwise resuming would add the whole pause in one jump.
    m_lastFrame = now;
    if (!m_playing || elapsed <= 0)
        return;
    m_time += elapsed;
    tickSgnl.dispatch(m_time);
}
