#include "doc/PlaybackState.h"

#include "engine/time/FrameDriver.h"

void PlaybackState::resumeAfterResize(std::function<void()> resume) {
    cancelResume();
    m_resume =
        FrameDriver::current().scheduler().delay(RESUME_AFTER_RESIZE, [this, resume = std::move(resume)] {
            m_resume = 0;
            resume();
        });
}

void PlaybackState::cancelResume() {
    if (m_resume)
        FrameDriver::current().scheduler().cancel(m_resume);
    m_resume = 0;
}
