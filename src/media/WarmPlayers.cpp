/*
 * Splits the making of players between a background task and the main thread. warmUp starts the
 * task, whose future stays valid until takeCoresMade empties it; that call comes from the task's
 * own post, from take or from clear, whichever is first. It turns the cores into players that open
 * the stored film, and take hands these out from the front of the pool.
 */
#include "media/WarmPlayers.h"

#include "engine/Log.h"
#include "engine/io/JobBatch.h"
#include "engine/io/Loader.h"
#include "engine/media/MpvMediaPlayer.h"

#include <QCoreApplication>
#include <future>
#include <utility>

namespace {
// The cores being made, and the film the players made of them open.
std::future<std::vector<MpvHandle::Core>> s_cores;
MediaSource s_film;

std::vector<MpvHandle::Core> makeCores() {
    // Sized before the jobs start, so that each writes to its own slot and the vector never moves.
    // The jobs hold it by reference: all must be done before it is returned.
    std::vector<MpvHandle::Core> cores(WarmPlayers::COUNT);
    std::vector<JobBatch::Job> jobs;
    for (size_t i = 0; i < cores.size(); ++i)
        jobs.push_back([&cores, i] { cores[i] = MpvMediaPlayer::makeCore(); });
    JobBatch::run(std::move(jobs));
    return cores;
}
} // namespace

std::vector<std::unique_ptr<MpvMediaPlayer>>& WarmPlayers::pool() {
    static std::vector<std::unique_ptr<MpvMediaPlayer>> players;
    return players;
}

void WarmPlayers::warmUp(const MediaSource& film) {
    if (!pool().empty() || s_cores.valid())
        return;
    // Cores must go while the application is whole.
    static const bool clearedAtQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { clear(); });
    Q_UNUSED(clearedAtQuit);
    Log::debug("media: warming " + QString::number(COUNT) + " players on " + film.addressOf(0));
    s_film = film;
    s_cores = std::async(std::launch::async, [] {
        std::vector<MpvHandle::Core> cores = makeCores();
        Loader::runOnMain([] { takeCoresMade(); });
        return cores;
    });
}

// When the cores are made, or at once by a take that comes first, which waits for them.
void WarmPlayers::takeCoresMade() {
    if (!s_cores.valid())
        return;
    // The exchange leaves no valid future behind, so a posted call that arrives after a take does
    // nothing; get then waits for the task.
    std::vector<MpvHandle::Core> cores = std::exchange(s_cores, {}).get();
    for (MpvHandle::Core& core : cores) {
        auto player = std::make_unique<MpvMediaPlayer>(std::move(core));
        player->setAutoPlay(false);
        player->setWarming(true);
        player->load(s_film);
        pool().push_back(std::move(player));
    }
}

std::unique_ptr<MediaPlayer> WarmPlayers::take() {
    takeCoresMade();
    if (pool().empty())
        return std::make_unique<MpvMediaPlayer>();
    std::unique_ptr<MpvMediaPlayer> player = std::move(pool().front());
    pool().erase(pool().begin());
    player->stop();
    player->setWarming(false);
    return player;
}

void WarmPlayers::clear() {
    // Cores still being made are waited for and turned into players first, so that none joins the
    // pool after it is emptied.
    takeCoresMade();
    pool().clear();
}
