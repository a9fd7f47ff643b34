#pragma once

#include <QString>
#include <memory>
#include <optional>

class ElementVO;

// When the transition sound of the media now heard comes: once, as its media time
// passes the element's start for it. A media time already more than a second beyond
// that start (a seek past it) lets it go by. Re-armed when the media heard changes.
class TransitionSoundCue {
public:
    // Seconds after the start within which the sound may still come.
    static constexpr double LATE_LIMIT = 1;

    // Takes the transition sound of `media` (a video or a sound; none for anything else).
    void arm(const std::shared_ptr<ElementVO>& media);
    // The sound's address if it comes at this media time; then it is spent.
    std::optional<QString> dueAt(double mediaTime);

    const std::optional<QString>& transitionAudio() const { return m_transitionAudio; }
    // Seconds of media time; -1 once the sound has come.
    double transitionAudioStart() const { return m_transitionAudioStart; }

private:
    std::optional<QString> m_transitionAudio;
    double m_transitionAudioStart = 0;
};
