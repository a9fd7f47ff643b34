#pragma once

#include "content/DocumentSectionVO.h"
#include "doc/DocParts.h"

#include <functional>
#include <memory>
#include <optional>

class SubtitlesListVO;

// Which medium of the section now shown is on screen: the section's sound, or one of its
// one or two streams, with the other stream beside it. It keeps the section's clock, read
// on the sound in a sound section and on the stream on screen in a filmed one, and it
// chooses the subtitles and the clock of the synthes by the medium on screen, so that the
// sound-section and film-section branch is written here once. It reads the screen's
// parts at each call; main thread.
class StreamOnScreen {
public:
    // The subtitles of the medium on screen at its time; `lower` when they go under the
    // lower stream (or the only one, or a sound).
    struct Subtitles {
        SubtitlesListVO* list;
        double time;
        bool lower;
    };

    explicit StreamOnScreen(const DocParts& parts) : m_parts(parts) {}

    // Called with the new medium each time the one on screen changes.
    std::function<void(const std::shared_ptr<ElementVO>&)> onActiveMediaChange;

    void setSection(std::shared_ptr<DocumentSectionVO> section) { m_section = std::move(section); }
    const std::shared_ptr<DocumentSectionVO>& section() const { return m_section; }
    void setActiveMedia(const std::shared_ptr<ElementVO>& media);
    const std::shared_ptr<ElementVO>& activeMedia() const { return m_activeMedia; }
    std::shared_ptr<VideoVO> activeVideo() const;
    // The section's other stream: the video at position 1 - p for the active one at p.
    std::shared_ptr<VideoVO> otherVideo() const;
    // The position of the active medium among the section's videos; -1 when it is none.
    int activeVideoPosition() const;
    // The section's streams and its sound play on, or stop where they are.
    void resumeMedia();
    void pauseMedia();

    // Seconds of the section played (never below 0), of the media's own clock, and left
    // before the section ends.
    double currentTime() const;
    double mediaTime() const;
    double remainingTime() const;
    // Seconds of the medium on screen (a stream or a sound); none while neither is.
    std::optional<double> activeMediaTime() const;
    std::optional<Subtitles> subtitles() const;

private:
    bool soundSection() const { return m_section && m_section->audioElement; }
    std::shared_ptr<AudioVO> activeAudio() const;

    const DocParts& m_parts;
    std::shared_ptr<DocumentSectionVO> m_section;
    std::shared_ptr<ElementVO> m_activeMedia;
};
