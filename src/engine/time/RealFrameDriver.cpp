#include "engine/time/RealFrameDriver.h"

RealFrameDriver::RealFrameDriver() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(static_cast<int>(FRAME_INTERVAL * 1000));
    QObject::connect(&m_timer, &QTimer::timeout, [this] { runFrame(m_elapsed.nsecsElapsed() / 1e9); });
}

void RealFrameDriver::start() {
    m_elapsed.start();
    m_timer.start();
}
