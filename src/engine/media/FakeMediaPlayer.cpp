/*
 * Imitates a media player by adding the time between frames to a position, with the test deciding
 * when a load finishes, stalls or fails. load() clears the old state, finishLoad() makes the media
 * playable, and onFrame() then moves the time, tells listeners and signals the end once. Listeners
 * run inside these calls and may change the player, so state is set before a signal goes out and
 * checked again after the time signal.
 */
#include "engine/media/FakeMediaPlayer.h"

#include "engine/time/FrameDriver.h"

#include <algorithm>

FakeMediaPlayer::FakeMediaPlayer() : m_driver(FrameDriver::current()), m_lastFrameTime(m_driver.now()) {
    m_frameListener = m_driver.frameSgnl.add([this] { onFrame(); });
}

FakeMediaPlayer::~FakeMediaPlayer() {
    m_driver.frameSgnl.remove(m_frameListener);
}

void FakeMediaPlayer::load(const MediaSource& source) {
    // Must come before the assignment below, since stop() empties m_source and sets the stream
    // index to -1.
    stop();
    m_source = source;
    // Lets onFrame notice that a listener loaded something else during its dispatch.
    ++m_loadCount;
    m_switcher.reset(source.renditions);
    m_streamIndex = source.hasRenditions() ? m_switcher.start(m_driver.now()) : 0;
    m_playing = false;
}

void FakeMediaPlayer::finishLoad(double duration, double width, double height, bool seekable) {
    m_loaded = true;
    m_duration = duration;
    m_width = width;
    m_height = height;
    if (width > 0 && height > 0) {
        m_picture = QImage(int(width), int(height), QImage::Format_RGB32);
        m_picture.fill(Qt::darkGray);
    }
    if (m_autoPlay)
        m_playing = true;
    // Signalled only on the change from false to true, so finishing the same load twice tells
    // listeners once.
    if (seekable && !m_canSeek) {
        m_canSeek = true;
        canSeekSgnl.dispatch(true);
    }
}

void FakeMediaPlayer::setStalled(bool stalled) {
    m_stalled = stalled;
    setBuffering(stalled);
    if (stalled && m_source.hasRenditions()) {
        const int next = m_switcher.stalled(m_driver.now());
        if (next != RenditionSwitcher::NO_SWITCH)
            switchTo(next);
    }
}

void FakeMediaPlayer::failLoad(const QString& reason) {
    m_failure = m_source.addressOf(m_streamIndex) + ": " + reason;
    m_loaded = false;
    m_canSeek = false;
    m_playing = false;
    setBuffering(false);
    failedSgnl.dispatch();
}

void FakeMediaPlayer::switchTo(int index) {
    m_streamIndex = index;
    switchSgnl.dispatch(index);
}

void FakeMediaPlayer::play() {
    if (m_loaded)
        m_playing = true;
}

void FakeMediaPlayer::pause() {
    m_playing = false;
}

void FakeMediaPlayer::stop() {
    m_source = {};
    m_failure.clear();
    m_loaded = false;
    m_canSeek = false;
    m_playing = false;
    m_ended = false;
    m_time = 0;
    m_duration = 0;
    m_streamIndex = -1;
    m_picture = {};
}

void FakeMediaPlayer::seek(double seconds) {
    if (!m_canSeek)
        return;
    m_seeks.push_back(seconds);
    // The request is recorded as given but the position is clamped: seeking to 75 in 60 seconds of
    // media stores 75 and moves to 60, and the next playing frame then signals the end.
    m_time = std::clamp(seconds, 0.0, m_duration);
    // Without this, media that had ended would stay still after seeking back.
    m_ended = false;
}

void FakeMediaPlayer::setBuffering(bool buffering) {
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    bufferingSgnl.dispatch(buffering);
}

void FakeMediaPlayer::onFrame() {
    const double now = m_driver.now();
    const double elapsed = now - m_lastFrameTime;
    // Updated before the early return, so time spent paused or stalled is not added in one jump
    // when playback goes on.
    m_lastFrameTime = now;
    if (!m_loaded || !m_playing || m_stalled || m_ended)
        return;
    m_time = std::min(m_time + elapsed, m_duration);
    const int loadCount = m_loadCount;
    timeSgnl.dispatch(m_time);
    // A listener may have loaded other media, or stopped this one: its end is not this one's.
    if (loadCount != m_loadCount || !m_loaded || !m_playing)
        return;
    if (m_source.hasRenditions()) {
        const int next = m_switcher.update(now, true);
        if (next != RenditionSwitcher::NO_SWITCH)
            switchTo(next);
    }
    if (m_time >= m_duration) {
        // Set before the dispatch, so a listener that seeks back to loop the media clears it and
        // playback continues.
        m_ended = true;
        completeSgnl.dispatch();
    }
}
