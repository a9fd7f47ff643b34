/*
 * Answers from the section and the active medium at each call and keeps no time of its own. The
 * section's clock is chosen by whether the section has a sound element, while the subtitles and
 * activeMediaTime() go by the type of the active medium. The owner sets both, and a change of
 * medium is passed on to one listener.
 */
#include "doc/StreamOnScreen.h"

#include "doc/DocSounds.h"
#include "media/StreamVideoUI.h"

#include <algorithm>

void StreamOnScreen::setActiveMedia(const std::shared_ptr<ElementVO>& media) {
    // Setting the same element again is silent, so the listener does not arm its cues a second
    // time.
    if (media == m_activeMedia)
        return;
    // Stored before the call, so a listener that reads activeMedia() finds the new one.
    m_activeMedia = media;
    if (onActiveMediaChange)
        onActiveMediaChange(media);
}

std::shared_ptr<VideoVO> StreamOnScreen::activeVideo() const {
    return std::dynamic_pointer_cast<VideoVO>(m_activeMedia);
}

std::shared_ptr<AudioVO> StreamOnScreen::activeAudio() const {
    return std::dynamic_pointer_cast<AudioVO>(m_activeMedia);
}

int StreamOnScreen::activeVideoPosition() const {
    if (!m_section)
        return -1;
    const auto& videos = m_section->videoElements;
    const auto found = std::find(videos.begin(), videos.end(), activeVideo());
    return found == videos.end() ? -1 : int(found - videos.begin());
}

std::shared_ptr<VideoVO> StreamOnScreen::otherVideo() const {
    if (!m_section)
        return nullptr;
    // Position 0 gives 1 and 1 gives 0. With no active video, 1 - (-1) is 2, beyond a list of two,
    // so the answer is null; a single stream at 0 gives 1, also out of range.
    const int other = 1 - activeVideoPosition();
    const auto& videos = m_section->videoElements;
    return other >= 0 && other < int(videos.size()) ? videos[size_t(other)] : nullptr;
}

void StreamOnScreen::resumeMedia() {
    if (m_section && !m_section->videoElements.empty())
        m_parts.video->resume();
    if (soundSection() && m_parts.sounds->section())
        m_parts.sounds->section()->resume();
}

void StreamOnScreen::pauseMedia() {
    m_parts.video->pause();
    m_parts.sounds->pauseMediaSounds();
}

double StreamOnScreen::currentTime() const {
    if (soundSection())
        return m_parts.sounds->sectionTime();
    return m_parts.video ? m_parts.video->currentTime() : 0;
}

double StreamOnScreen::mediaTime() const {
    if (soundSection())
        return m_parts.sounds->sectionTime();
    // The stream's own time, where currentTime() takes the player's time within the sequence; for
    // a sound the two are the same.
    return m_parts.video ? m_parts.video->streamTime() : 0;
}

double StreamOnScreen::remainingTime() const {
    if (soundSection()) {
        const SoundPlayer* sound = m_parts.sounds->section();
        // A missing player counts as a sound of length 0.
        return (sound ? sound->duration() : 0) - m_parts.sounds->sectionTime();
    }
    return m_parts.video ? m_parts.video->sequenceDuration() - m_parts.video->currentTime() : 0;
}

std::optional<double> StreamOnScreen::activeMediaTime() const {
    if (activeVideo())
        return m_parts.video->streamTime();
    if (activeAudio())
        return m_parts.sounds->sectionTime();
    return std::nullopt;
}

std::optional<StreamOnScreen::Subtitles> StreamOnScreen::subtitles() const {
    if (const auto video = activeVideo(); video && video->subtitlesList) {
        // A lone stream counts as lower whichever player shows it.
        const bool lower = m_parts.video->isLowerPlayer() || m_section->videoElements.size() < 2;
        return Subtitles{video->subtitlesList.get(), m_parts.video->streamTime(), lower};
    }
    if (const auto audio = activeAudio(); audio && audio->subtitlesList)
        return Subtitles{audio->subtitlesList.get(), m_parts.sounds->sectionTime(), true};
    return std::nullopt;
}
