/*
 * Collects one record per finished frame in memory and writes them out as text on request. Each
 * frameStarted() call closes the previous frame with the processor time used since its start, then
 * becomes the new reference point.
 */
#include "engine/time/FrameTimeRecorder.h"

#include <QFile>
#include <chrono>
#include <ctime>

namespace {
double threadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
} // namespace

double FrameTimeRecorder::monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameTimeRecorder::frameStarted() {
    const double start = monotonicSeconds();
    const double processor = threadProcessorSeconds();
    // The first call has no frame to close. Later, processor readings of 2.000 s and 2.004 s give
    // the earlier frame 4 ms.
    if (m_started)
        m_frames.push_back({m_startSeconds, (processor - m_startProcessorSeconds) * 1000});
    m_started = true;
    m_startSeconds = start;
    m_startProcessorSeconds = processor;
}

bool FrameTimeRecorder::write(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QByteArray text;
    for (const Frame& frame : m_frames)
        text += QByteArray::number(frame.startSeconds, 'f', 6) + ' ' +
                QByteArray::number(frame.busyMilliseconds, 'f', 3) + '\n';
    // QFile buffers writes, so some errors show only at the flush.
    return file.write(text) == text.size() && file.flush();
}
