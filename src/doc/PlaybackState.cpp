/*
 * Runs two one-shot delays on the scheduler, one for a long wait and one for a resume, each known
 * by an id that is 0 while none is pending.
 */
#include "doc/PlaybackState.h"

#include "engine/time/FrameDriver.h"

void PlaybackState::setBuffering(bool buffering) {
    // A repeated true must not restart the delay, or a wait reported often would never count as
    // long.
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    cancelLongWait();
    if (!buffering)
        return;
    m_longWait = FrameDriver::current().scheduler().delay(LOOP_AFTER_WAITING, [this] {
        m_longWait = 0;
        m_waitedLong = true;
        if (m_onLongWait)
            m_onLongWait();
    });
}

void PlaybackState::cancelLongWait() {
    if (m_longWait)
        FrameDriver::current().scheduler().cancel(m_longWait);
    m_longWait = 0;
    m_waitedLong = false;
}

void PlaybackState::resumeAfterResize(std::function<void()> resume) {
    cancelResume();
    m_resume =
        FrameDriver::current().scheduler().delay(RESUME_AFTER_RESIZE, [this, resume = std::move(resume)] {
            // Zeroed before the call, so resume() finds nothing pending and may ask for another
            // delay.
            m_resume = 0;
            resume();
        });
}

void PlaybackState::cancelResume() {
    if (m_resume)
        FrameDriver::current().scheduler().cancel(m_resume);
    m_resume = 0;
}
