#include "doc/NextSectionFilm.h"

#include "doc/StreamOnScreen.h"
#include "media/StreamVideoUI.h"

void NextSectionFilm::openAhead() {
    const auto& section = m_streams.section();
    if (!m_parts.video || !section)
        return;
    // Without a film to come, whatever was opened ahead is closed.
    const DocumentSectionVO* next = section->next;
    const auto film = next ? filmOf(*next) : nullptr;
    m_parts.video->preloadSection(film, film ? next->startCuePointName() : std::nullopt,
                                  film ? next->endCuePointName() : std::nullopt);
}

// As the screen chooses when the section comes: of two streams the second one, unless
// the section names the other or the stream heard now is that one.
std::shared_ptr<VideoVO> NextSectionFilm::filmOf(const DocumentSectionVO& next) const {
    const auto& videos = next.videoElements;
    if (next.inheritMedia || videos.empty())
        return nullptr;
    if (videos.size() < 2)
        return videos[0];
    const auto heard = next.defaultMedia ? next.defaultMedia : m_streams.activeVideo();
    return heard == videos[0] ? videos[0] : videos[1];
}
