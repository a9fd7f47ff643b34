#pragma once

#include "engine/time/FrameDriver.h"

#include <QElapsedTimer>
#include <QTimer>

// The application's driver: a precise Qt timer at the display rate moves the clock
// by the elapsed wall time. The only place that reads the wall clock.
class RealFrameDriver : public FrameDriver {
public:
    RealFrameDriver();
    void start();

private:
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};
