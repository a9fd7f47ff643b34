#include "media/WarmPlayers.h"

#include "engine/Log.h"
#include "engine/media/MpvMediaPlayer.h"

#include <QCoreApplication>

std::vector<std::unique_ptr<MediaPlayer>>& WarmPlayers::pool() {
    static std::vector<std::unique_ptr<MediaPlayer>> players;
    return players;
}

void WarmPlayers::warmUp(const MediaSource& film) {
    if (!pool().empty())
        return;
    // Cores must go while the application is whole.
    static const bool clearedAtQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { clear(); });
    Q_UNUSED(clearedAtQuit);
    Log::debug("media: warming " + QString::number(COUNT) + " players on " + film.addressOf(0));
    for (int i = 0; i < COUNT; ++i) {
        auto player = std::make_unique<MpvMediaPlayer>();
        player->setAutoPlay(false);
        player->load(film);
        pool().push_back(std::move(player));
    }
}

std::unique_ptr<MediaPlayer> WarmPlayers::take() {
    if (pool().empty())
        return std::make_unique<MpvMediaPlayer>();
    std::unique_ptr<MediaPlayer> player = std::move(pool().front());
    pool().erase(pool().begin());
    player->stop();
    return player;
}

void WarmPlayers::clear() {
    pool().clear();
}
