#pragma once

#include "engine/time/FrameDriver.h"

#include <QElapsedTimer>
#include <QTimer>

class FrameTimeRecorder;

// The application's driver: a precise Qt timer at the display rate moves the clock
// by the elapsed wall time. The only place that reads the wall clock.
class RealFrameDriver : public FrameDriver {
public:
    RealFrameDriver();
    void start();
    // Tells the recorder of every frame's start from now on; null stops it. The
    // recorder must live as long as it is set.
    void recordFrameTimes(FrameTimeRecorder* recorder) { m_recorder = recorder; }

private:
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    FrameTimeRecorder* m_recorder = nullptr;
};
