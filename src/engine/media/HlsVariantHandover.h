#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <future>
#include <list>
#include <memory>

class HlsVariantStandby;
class MpvHandle;
class MpvPictureRenderer;

// A change of rendition of the HLS film a MpvMediaPlayer plays, from the moment it is
// decided until the player goes on with the other variant: that variant is opened on a
// core of its own (HlsVariantStandby), paused ahead of the moment playing, and once
// playback gets there the player takes that core over as its own and the core it played
// on is let go. A playback that went past the moment meanwhile waits for the variant a
// lead further on.
//
// The core let go is paused at once and its pictures are freed on a thread of their own:
// freeing them waits for libmpv to shut the core's video output down, some 40 ms, and
// up to 200 ms more while that output waits for a frame to be taken; the main thread
// meanwhile shows the variant's pictures. The core itself goes once its pictures have.
// Dropping this waits for the pictures being freed.
//
// What it asks of the player comes as its Player: how the player's cores are made, its
// load command of a rendition, where its playback is, and what to do with the variant.
// Main thread only.
class HlsVariantHandover {
public:
    // How far ahead of the position the variant is opened (opening and seeking it takes
    // a few hundred milliseconds on a good link), and how late its core may be taken
    // over.
    static constexpr double LEAD_SECONDS = 1.5;
    static constexpr double LATE_SECONDS = 0.1;
    // Reports of the position come a frame apart (25 a second): the one within half of
    // it before the variant's moment takes the variant over.
    static constexpr double HALF_FRAME_SECONDS = 0.025;

    // The variant a player goes on with: its core and pictures, and where it waits.
    struct Variant {
        std::unique_ptr<MpvHandle> core;
        std::unique_ptr<MpvPictureRenderer> renderer;
        int renditionIndex = -1;
        double at = 0;
        double width = 0;
        double height = 0;
    };

    struct Player {
        // A core with the player's options, its properties observed, its volume and its
        // wait for cached media.
        std::function<std::unique_ptr<MpvHandle>()> makeCore;
        // The load command of a rendition, opening at a moment.
        std::function<QStringList(int renditionIndex, double at)> loadCommandOf;
        // Where playback is, and whether it is paused.
        std::function<double()> position;
        std::function<bool()> paused;
        // Takes the variant's core and pictures as its own, leaving its own in their
        // place to be let go.
        std::function<void(Variant&)> takeCore;
        // Goes on with the variant, on the core taken.
        std::function<void(const Variant&)> goOnWith;
        // The variant could not be opened; the change is over.
        std::function<void(int renditionIndex)> failed;
    };

    explicit HlsVariantHandover(Player player);
    ~HlsVariantHandover();
    HlsVariantHandover(const HlsVariantHandover&) = delete;
    HlsVariantHandover& operator=(const HlsVariantHandover&) = delete;

    bool underWay() const { return m_standby != nullptr; }
    // The rendition the change goes to; -1 when none is under way.
    int renditionIndex() const;

    // Opens rendition `index` ahead of the position, or at it when playback `waiting`
    // (for data, for its restart, or paused) would not get further meanwhile. A change
    // under way gives way to this one.
    void begin(int index, bool waiting);
    // Playback reached a new position: the variant is taken over when it is there.
    void positionPlayed();
    // The change goes no further.
    void drop();

private:
    void onReady();
    void onFailed();
    void takeOver();
    void retire(std::unique_ptr<MpvHandle> core, std::unique_ptr<MpvPictureRenderer> renderer);

    // A core let go, until its pictures are freed.
    struct Retiring {
        std::unique_ptr<MpvHandle> core;
        std::future<void> picturesFreed;
    };

    Player m_player;
    std::unique_ptr<HlsVariantStandby> m_standby;
    std::list<Retiring> m_retiring;
    // The context of the threads' word that pictures are freed: it goes before the cores.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};
