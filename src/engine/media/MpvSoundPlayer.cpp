/*
 * Plays one sound at a time on a libmpv core without video, and carries a network sound over a
 * broken connection. A load gets a ticket, and until its reply comes back, handleEvent drops what
 * libmpv tells, since that still belongs to the sound before. After that, cached position and
 * duration decide whether an end is a completion or a break. A break or failed open on the network
 * leads to waitForServer, which loads the same address again at the position kept; elsewhere a
 * failed open is final.
 */
#include "engine/media/MpvSoundPlayer.h"

#include "engine/Log.h"
#include "engine/io/Paths.h"
#include "engine/media/MpvHandle.h"

#include <algorithm>
#include <cstring>
#include <mpv/client.h>

namespace {
// A cover picture in a sound file counts as a video track for libmpv; with these it is neither
// decoded nor shown.
const MpvHandle::Options SOUND_OPTIONS = {
    {"vid", "no"},
    {"video", "no"},
    {"vo", "null"},
};
} // namespace

MpvSoundPlayer::MpvSoundPlayer() : m_mpv(std::make_unique<MpvHandle>(SOUND_OPTIONS)) {
    m_mpv->onEvent = [this](const mpv_event& event) {
        handleEvent(event);
    };
    m_mpv->observe("time-pos", MPV_FORMAT_DOUBLE);
    m_mpv->observe("duration", MPV_FORMAT_DOUBLE);
}

MpvSoundPlayer::~MpvSoundPlayer() = default;

// A repeatCount of 3 sets loop-file to 2; 0 and 1 both give 0, a single play.
void MpvSoundPlayer::play(const QString& url, int repeatCount, double startSeconds) {
    ++m_plays;
    m_url = url;
    m_open = true;
    m_paused = false;
    m_waiting = false;
    m_reconnect.reset();
    m_failure.clear();
    // Set before the load, so that a network sound that fails at its first open is retried from
    // startSeconds, not from 0.
    m_position = startSeconds;
    m_duration = 0;
    // libmpv counts the plays after the first one.
    m_mpv->command({"set", "loop-file",
                    repeatCount == FOREVER ? QString("inf") : QString::number(std::max(0, repeatCount - 1))});
    // The pause flag belongs to the core and outlasts the file: a pause left from the previous
    // sound would hold this one too.
    m_mpv->setFlag("pause", false);
    if (url.isEmpty() || MpvHandle::mayOpen(url))
        load(startSeconds);
    else
        refuse();
}

// Told between frames, as libmpv tells a sound it cannot open, unless another sound or a
// close has come since.
void MpvSoundPlayer::refuse() {
    // What libmpv tells of the sound played before is not of this one.
    m_loadTaken = false;
    m_loadCommand = m_mpv->ticketedCommand({"stop"});
    m_failure = m_url + ": " + MpvHandle::NOT_OPENED;
    Log::problem("Error: " + m_failure);
    // A new number for this refusal: if it is 6, a play or close before the queued call makes it
    // 7, and the call does nothing.
    const unsigned long long refusedPlay = ++m_plays;
    QMetaObject::invokeMethod(
        m_mpv.get(),
        [this, refusedPlay] {
            if (refusedPlay != m_plays || !m_open)
                return;
            m_open = false;
            failedSgnl.dispatch();
        },
        Qt::QueuedConnection);
}

void MpvSoundPlayer::load(double startSeconds) {
    QStringList args{"loadfile", m_url, "replace"};
    if (startSeconds > 0)
        args << QString("start=%1").arg(startSeconds, 0, 'f', 3);
    m_loadTaken = false;
    m_loadCommand = m_mpv->ticketedCommand(args);
}

void MpvSoundPlayer::pause() {
    m_paused = true;
    m_mpv->setFlag("pause", true);
}

void MpvSoundPlayer::resume() {
    m_paused = false;
    m_mpv->setFlag("pause", false);
}

void MpvSoundPlayer::close() {
    ++m_plays;
    m_open = false;
    m_waiting = false;
    m_reconnect.reset();
    m_position = 0;
    m_duration = 0;
    m_mpv->command({"stop"});
}

bool MpvSoundPlayer::onNetwork() const {
    return Paths::isWebAddress(m_url);
}

void MpvSoundPlayer::handleEvent(const mpv_event& event) {
    if (event.event_id == MPV_EVENT_COMMAND_REPLY && event.reply_userdata == m_loadCommand) {
        m_loadTaken = true;
        if (event.error < 0)
            cannotPlay(event.error);
        return;
    }
    // Until libmpv has taken the load, what it tells is of the sound played before:
    // its end must not complete this one.
    if (!m_loadTaken || !m_open)
        return;
    if (event.event_id == MPV_EVENT_PROPERTY_CHANGE) {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        // An unavailable property comes without a double to read, so the last value stays. While
        // waiting, the position is frozen, as it is where the sound reopens.
        if (property->format != MPV_FORMAT_DOUBLE || m_waiting)
            return;
        const double value = *static_cast<const double*>(property->data);
        (std::strcmp(property->name, "duration") == 0 ? m_duration : m_position) = value;
    } else if (event.event_id == MPV_EVENT_PLAYBACK_RESTART && m_waiting) {
        m_waiting = false;
        m_reconnect.reset();
        Log::debug(QString("media: %1 goes on at %2 s").arg(m_url).arg(m_position));
        waitingSgnl.dispatch(false);
    } else if (event.event_id == MPV_EVENT_END_FILE) {
        onEnd(event);
    }
}

void MpvSoundPlayer::onEnd(const mpv_event& event) {
    // Other reasons, such as a stop or a replacing load, are no completion and pass silently.
    const auto* end = static_cast<const mpv_event_end_file*>(event.data);
    if (end->reason == MPV_END_FILE_REASON_ERROR) {
        cannotPlay(end->error);
    } else if (end->reason == MPV_END_FILE_REASON_EOF) {
        // Were EARLY_END_SECONDS 1, a 60 s sound ending at 20 s would be reopened there, and one
        // ending at 59.5 s would complete. With the duration unknown (0), an end counts as
        // completion.
        if (onNetwork() && m_duration > 0 && m_position < m_duration - EARLY_END_SECONDS) {
            Log::debug(QString("media: %1 broke off at %2 s").arg(m_url).arg(m_position));
            waitForServer();
            return;
        }
        m_open = false;
        completeSgnl.dispatch();
    }
}

void MpvSoundPlayer::cannotPlay(int error) {
    // A load's reply gets here even after close(), which must not start a retry or report a
    // failure.
    if (!m_open)
        return;
    MpvHandle::logCannotPlay(m_url, error);
    if (onNetwork()) {
        waitForServer();
        return;
    }
    // State is settled before the signal, so a listener may start another sound from it.
    m_open = false;
    m_failure = m_url + ": " + MpvHandle::errorText(error);
    failedSgnl.dispatch();
}

// Opened again where it was, after each wait, until it plays.
void MpvSoundPlayer::waitForServer() {
    const double delay = m_reconnect.schedule([this] { load(m_position); }, m_url);
    Log::debug(QString("media: opening %1 again in %2 s").arg(m_url).arg(delay));
    // Repeated failures schedule further waits, but listeners hear of the waiting once.
    if (m_waiting)
        return;
    m_waiting = true;
    waitingSgnl.dispatch(true);
}

void MpvSoundPlayer::setVolume(double volume) {
    m_mpv->setVolume(volume);
}

double MpvSoundPlayer::volume() const {
    return m_mpv->volume();
}
