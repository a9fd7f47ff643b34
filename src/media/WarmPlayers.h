#pragma once

#include "engine/media/MediaPlayer.h"
#include "engine/media/MediaSource.h"

#include <memory>
#include <vector>

class MpvMediaPlayer;

// libmpv players made before the documentary screen asks for them, each of which has
// opened the programme's first film once, paused and unseen: a core's first open sets
// up its demuxer, decoders and picture renderer, about a quarter of a second, which the
// poster's time hides. Their cores are made away from the main thread, together (some
// 10 ms each), and the main thread then takes them. The screen takes the players in the
// order made, then new ones; a player taken has let go of its warming film. A film that
// cannot be opened is said by the screen's own open, not by each warming one (their
// faults go to the developer log). Main thread.
class WarmPlayers {
public:
    // The documentary screen's players: its two streams and the film of the next section.
    static constexpr int COUNT = 3;

    // Starts making the players, each to open `film`; nothing when they are made or being
    // made already.
    static void warmUp(const MediaSource& film);
    // A warmed player (waiting for the cores being made, if any), or a new one when none
    // is left.
    static std::unique_ptr<MediaPlayer> take();
    // Lets every warmed player go (before the application ends).
    static void clear();

private:
    static void takeCoresMade();
    static std::vector<std::unique_ptr<MpvMediaPlayer>>& pool();
};
