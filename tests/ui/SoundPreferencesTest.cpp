/*
 * Checks that the sound's volume and mute survive from one run to the next in a stored record, and
 * that unreadable values are replaced by usable ones. SoundPreferences stands between that record
 * and the SoundMixer: start() reads the record into the mixer, and changes made afterwards are
 * kept until stop(). The tests play several runs in one process by stopping and starting again.
 */
#include "ui/SoundPreferences.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "engine/io/SharedObject.h"

namespace {
struct SoundPreferencesTest : ::testing::Test, ChromeFixture {
    std::shared_ptr<SharedObject> record() const { return SharedObject::getLocal("QEL_SO"); }
    // Ends this run's preferences and starts the next run's from the same record.
    void nextRun() {
        // The order matters: the mixer is reset after stop(), so that the 1 is not kept as the
        // viewer's volume, and before start(), so that a volume found afterwards must come from
        // the record.
        SoundPreferences::stop();
        SoundMixer::setVolume(1);
        SoundPreferences::start(record());
    }
};

TEST_F(SoundPreferencesTest, TheNextRunStartsWithTheSoundAsTheViewerLeftIt) {
    record()->setValue("language", "fr");
    SoundPreferences::start(record());
    EXPECT_FALSE(SoundPreferences::muted()) << "a first run has the sound on";
    SoundMixer::setVolume(0.4);
    SoundPreferences::setMuted(true);
    // Muting works by setting the mixer to 0, while the 0.4 is kept apart for unmuting.
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    nextRun();
    EXPECT_TRUE(SoundPreferences::muted());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    SoundPreferences::setMuted(false);
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0.4) << "unmuting gives back the volume kept";
    nextRun();
    EXPECT_FALSE(SoundPreferences::muted());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0.4);
    EXPECT_EQ(record()->value("language").toString(), "fr") << "beside the language, which stays";
}

TEST_F(SoundPreferencesTest, WhileMutedTheMixersVolumeIsNotTakenForTheViewersChoice) {
    SoundPreferences::start(record());
    SoundMixer::setVolume(0.7);
    SoundPreferences::setMuted(true);
    // Set while muted, the 0.2 must reach neither the record nor the volume that unmuting gives
    // back.
    SoundMixer::setVolume(0.2);
    SoundPreferences::setMuted(false);
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0.7);
    EXPECT_DOUBLE_EQ(record()->value(SoundPreferences::VOLUME_KEY).toDouble(), 0.7);
}

TEST_F(SoundPreferencesTest, ValuesThatCannotBeReadGiveTheSoundOnAtFullVolumeAndAreLogged) {
    struct Case {
        QString volume, muted;
        double mixerVolume;
        QString logged;
    };
    // The two values are judged separately: an unreadable mute still leaves the volume at 0.3, and
    // a volume outside 0 to 1 is replaced by 1, not cut to the nearest limit. The last case is
    // valid and muted, so the mixer is at 0 and nothing is logged.
    const Case cases[] = {
        {"loud", "false", 1, "sound record: the volume \"loud\" is not a number from 0 to 1: 1 is used"},
        {"1.5", "false", 1, "sound record: the volume \"1.5\" is not a number from 0 to 1: 1 is used"},
        {"-0.1", "false", 1, "sound record: the volume \"-0.1\" is not a number from 0 to 1: 1 is used"},
        {"0.3", "yes", 0.3, "sound record: muted is \"yes\", neither true nor false: the sound is on"},
        {"0.3", "true", 0, ""},
    };
    for (const Case& c : cases) {
        record()->setValue(SoundPreferences::VOLUME_KEY, c.volume);
        record()->setValue(SoundPreferences::MUTED_KEY, c.muted);
        LogCapture log;
        SoundPreferences::start(record());
        EXPECT_DOUBLE_EQ(SoundMixer::volume(), c.mixerVolume)
            << c.volume.toStdString() << c.muted.toStdString();
        if (c.logged.isEmpty()) {
            EXPECT_TRUE(log.lines().filter("sound record").isEmpty()) << log.lines().join("\n").toStdString();
        } else {
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().join("\n").toStdString();
        }
        // Ends the run so that the next case's start() reads the values newly stored.
        SoundPreferences::stop();
    }
}

TEST_F(SoundPreferencesTest, PhonesAndTabletsWhichHaveNoMuteButtonIgnoreAStoredMute) {
    record()->setValue(SoundPreferences::MUTED_KEY, true);
    // Set before start(), which is where the stored mute is read. No volume is stored here, so the
    // mixer is at 1.
    DeviceUtils::setMobileOverride(true);
    SoundPreferences::start(record());
    EXPECT_FALSE(SoundPreferences::muted());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 1);
}
} // namespace
