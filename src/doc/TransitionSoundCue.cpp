/*
 * Holds the transition sound of the current video or sound element and gives out its address once,
 * while the media time is inside a short window. arm() loads the cue and dueAt() polls it.
 */
#include "doc/TransitionSoundCue.h"

#include "content/AudioVO.h"
#include "content/VideoVO.h"

void TransitionSoundCue::arm(const std::shared_ptr<ElementVO>& media) {
    m_transitionAudio.reset();
    m_transitionAudioStart = 0;
    if (const auto video = std::dynamic_pointer_cast<VideoVO>(media)) {
        m_transitionAudio = video->transitionAudio();
        m_transitionAudioStart = video->transitionAudioStart;
    } else if (const auto audio = std::dynamic_pointer_cast<AudioVO>(media)) {
        m_transitionAudio = audio->transitionAudio();
        m_transitionAudioStart = audio->transitionAudioStart;
    }
}

std::optional<QString> TransitionSoundCue::dueAt(double mediaTime) {
    if (!m_transitionAudio || m_transitionAudioStart < 0 || mediaTime < 0 ||
        mediaTime < m_transitionAudioStart || mediaTime > m_transitionAudioStart + LATE_LIMIT)
        return std::nullopt;
    // A negative start marks the cue as spent, so later calls return nothing until the next arm().
    m_transitionAudioStart = -1;
    return m_transitionAudio;
}
