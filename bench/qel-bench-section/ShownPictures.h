#pragma once

#include "engine/signal.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class StreamVideoPlayer;
class StreamVideoUI;

// Every picture the documentary screen's video area shows: each new picture of a
// stream player while the area shows that player, with the time it came on the
// benchmark's clock, its film and whether playback is under way in it: the player's
// picture shows where it was sent, it is not paused, and it has reached the section's
// start (a seek to a later start comes after the film's first pictures). Listens to
// every player of the video layer, which live as long as the screen; stop listening
// before the screen goes.
class ShownPictures {
public:
    struct Picture {
        double atMs;
        QString film;
        bool moving;
    };

    ShownPictures(StreamVideoUI& video, std::function<double()> clockMs);
    ~ShownPictures();
    ShownPictures(const ShownPictures&) = delete;
    ShownPictures& operator=(const ShownPictures&) = delete;

    // The first moving picture of one of these films at or after `fromMs`.
    std::optional<Picture> firstMoving(const QStringList& films, double fromMs) const;
    // The time of the last picture of any other film before `beforeMs`.
    std::optional<double> lastOtherThan(const QStringList& films, double beforeMs) const;
    // The film of the last moving picture; empty before there is one.
    QString lastMovingFilm() const;

private:
    void onPicture(const StreamVideoPlayer& player);

    StreamVideoUI& m_video;
    std::function<double()> m_clockMs;
    std::vector<std::pair<StreamVideoPlayer*, Signal<>::ListenerId>> m_listeners;
    std::vector<Picture> m_pictures;
};
