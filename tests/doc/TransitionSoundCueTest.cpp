/*
 * Tests the cue apart from the screen. It is armed with a media element, then asked with a run of
 * playback times, and hands out the address of the sound at most once.
 */
#include "doc/TransitionSoundCue.h"
#include "common/Options.h"
#include "content/VideoVO.h"

#include <gtest/gtest.h>

namespace {
TEST(TransitionSoundCueTest, TheSoundComesOnceWithinASecondOfItsStartAndASeekPastItLetsItGo) {
    Options::useLocalMedia = true;
    const auto film = std::make_shared<VideoVO>("film", "FILM.flv", nullptr, nullptr, "chime.mp3", 3);
    struct Case {
        const char* name;
        std::vector<double> times;
        int sounds;
    };
    // The sound starts at 3 s. Times 3.0, 3.8 and 3.9 still bring it, and 3.5 after 3.0 finds it
    // already used. Going from 1 to 4.2 lets it go, so 4.3 is silent too.
    for (const Case& c : {Case{"played through", {0, 2.9, 3.0, 3.5, 4.5}, 1},
                          Case{"a frame late", {2.9, 3.9}, 1}, Case{"a seek just past it", {1, 3.8}, 1},
                          Case{"a seek far past it", {1, 4.2, 4.3}, 0}, Case{"before it", {0, 2.99}, 0}}) {
        TransitionSoundCue cue;
        cue.arm(film);
        int sounds = 0;
        for (const double time : c.times)
            if (const auto sound = cue.dueAt(time)) {
                EXPECT_EQ(*sound, "media/audio/chime.mp3") << c.name;
                ++sounds;
            }
        EXPECT_EQ(sounds, c.sounds) << c.name;
    }
    TransitionSoundCue cue;
    cue.arm(std::make_shared<VideoVO>("plain", "PLAIN.flv", nullptr, nullptr, "", 0));
    EXPECT_FALSE(cue.dueAt(0)) << "an element without a transition sound";
    Options::resetToBuiltIn();
}
} // namespace
