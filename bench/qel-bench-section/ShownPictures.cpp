/*
 * Logs the pictures seen on the display area and answers the gap questions by searching that log.
 * A listener on each player feeds onPicture, which appends accepted pictures as they come, so the
 * log is in time order: a forward search finds the earliest match, a backward one the latest.
 */
#include "ShownPictures.h"

#include "media/StreamVideoUI.h"

#include <algorithm>

ShownPictures::ShownPictures(StreamVideoUI& video, std::function<double()> clockMs)
    : m_video(video), m_clockMs(std::move(clockMs)) {
    for (StreamVideoPlayer* player : video.players())
        m_listeners.emplace_back(
            player, player->mediaPlayer().pictureSgnl.add([this, player] { onPicture(*player); }));
}

ShownPictures::~ShownPictures() {
    // The listeners capture this object, so they must be gone before it is.
    for (const auto& [player, listener] : m_listeners)
        player->mediaPlayer().pictureSgnl.remove(listener);
}

void ShownPictures::onPicture(const StreamVideoPlayer& player) {
    const MediaPlayer& media = player.mediaPlayer();
    // A player can deliver pictures while another one is on the area; those were not seen and must
    // not count.
    if (m_video.displayArea()->attached() != &media || !player.getVideo())
        return;
    const bool moving = media.pictureCurrent() && !media.paused() &&
                        player.time() >= player.sectionStartTime() - StreamVideoPlayer::SEEK_DEAD_ZONE;
    m_pictures.push_back({m_clockMs(), player.getVideo()->src(), moving});
}

std::optional<ShownPictures::Picture> ShownPictures::firstMoving(const QStringList& films,
                                                                 double fromMs) const {
    const auto found = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const Picture& picture) {
        return picture.moving && picture.atMs >= fromMs && films.contains(picture.film);
    });
    return found == m_pictures.end() ? std::nullopt : std::make_optional(*found);
}

// Still pictures count too, and the bound is strict: with another film's pictures at 900 and 1000
// and beforeMs 1000, the answer is 900.
std::optional<double> ShownPictures::lastOtherThan(const QStringList& films, double beforeMs) const {
    const auto found = std::find_if(m_pictures.rbegin(), m_pictures.rend(), [&](const Picture& picture) {
        return picture.atMs < beforeMs && !films.contains(picture.film);
    });
    return found == m_pictures.rend() ? std::nullopt : std::make_optional(found->atMs);
}

QString ShownPictures::lastMovingFilm() const {
    const auto found = std::find_if(m_pictures.rbegin(), m_pictures.rend(),
                                    [](const Picture& picture) { return picture.moving; });
    return found == m_pictures.rend() ? QString() : found->film;
}
