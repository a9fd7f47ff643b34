/*
 * Imitates a sound of fixed length on the frame clock, counting finished plays until the repeat
 * count is reached. The test raises waiting and failure itself; closing, failing or completing
 * leaves the player no longer open.
 */
#include "engine/media/FakeSoundPlayer.h"

#include "engine/time/FrameDriver.h"

FakeSoundPlayer::FakeSoundPlayer(double soundDuration)
    : m_driver(FrameDriver::current()), m_lastFrameTime(m_driver.now()), m_soundDuration(soundDuration) {
    m_frameListener = m_driver.frameSgnl.add([this] { onFrame(); });
}

FakeSoundPlayer::~FakeSoundPlayer() {
    m_driver.frameSgnl.remove(m_frameListener);
}

void FakeSoundPlayer::play(const QString& url, int repeatCount, double startSeconds) {
    m_url = url;
    m_repeatCount = repeatCount;
    m_playsDone = 0;
    m_position = startSeconds;
    m_open = true;
    m_paused = false;
}

void FakeSoundPlayer::close() {
    m_open = false;
    m_waiting = false;
    m_position = 0;
}

void FakeSoundPlayer::setWaiting(bool waiting) {
    m_waiting = waiting;
    waitingSgnl.dispatch(waiting);
}

void FakeSoundPlayer::fail(const QString& reason) {
    m_failure = m_url + ": " + reason;
    m_open = false;
    failedSgnl.dispatch();
}

void FakeSoundPlayer::onFrame() {
    const double now = m_driver.now();
    const double elapsed = now - m_lastFrameTime;
    m_lastFrameTime = now;
    if (!playing() || m_waiting)
        return;
    m_position += elapsed;
    // A long frame may finish several plays, and the remainder carries over: with a 2 second sound
    // and 3 plays, a position of 4.5 counts two plays and leaves 0.5 into the third.
    while (m_open && m_position >= m_soundDuration) {
        ++m_playsDone;
        if (m_repeatCount != FOREVER && m_playsDone >= m_repeatCount) {
            m_open = false;
            // Rests exactly at the end, dropping any overshoot, before listeners are told.
            m_position = m_soundDuration;
            completeSgnl.dispatch();
            return;
        }
        m_position -= m_soundDuration;
    }
}
