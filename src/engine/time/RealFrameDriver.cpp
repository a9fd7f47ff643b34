/*
 * Runs frames from a Qt timer, each ending at the time elapsed since start().
 */
#include "engine/time/RealFrameDriver.h"

#include "engine/time/FrameTimeRecorder.h"

RealFrameDriver::RealFrameDriver() {
    m_timer.setTimerType(Qt::PreciseTimer);
    // Truncated to 16 ms; the clock follows measured time, so this does not speed it up.
    m_timer.setInterval(static_cast<int>(FRAME_INTERVAL * 1000));
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_recorder)
            m_recorder->frameStarted();
        runFrame(m_elapsed.nsecsElapsed() / 1e9);
    });
}

void RealFrameDriver::start() {
    m_elapsed.start();
    m_timer.start();
}
