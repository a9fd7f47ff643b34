#pragma once

#include "engine/media/MediaPlayer.h"
#include "engine/media/MediaSource.h"

#include <memory>
#include <vector>

// libmpv players made before the documentary screen asks for them, each of which has
// opened the programme's first film once, paused and unseen: a core's first open sets
// up its demuxer, decoders and picture renderer, about a quarter of a second, which the
// poster's time hides. The screen takes them in the order made, then new ones; a player
// taken has let go of its warming film. Main thread.
class WarmPlayers {
public:
    // The documentary screen's players: its two streams and the film of the next section.
    static constexpr int COUNT = 3;

    // Makes the players, each opening `film`; nothing when they are made already.
    static void warmUp(const MediaSource& film);
    // A warmed player, or a new one when none is left.
    static std::unique_ptr<MediaPlayer> take();
    // Lets every warmed player go (before the application ends).
    static void clear();

private:
    static std::vector<std::unique_ptr<MediaPlayer>>& pool();
};
