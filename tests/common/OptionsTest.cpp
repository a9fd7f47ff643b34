/*
 * Checks how the options are read from XML: the values that hold before a file, the rule and
 * fallback of each field, and what a failed read leaves alone. Tests of the rules alone call
 * applyText directly. Tests of start-up go through init, point ResourceManager's path function at
 * a fixture, and run Loader::waitForAll before they look at the applied values. The options, the
 * device override and the path function are static state shared between tests, so the test class
 * calls ClassWideSettingsGuard::reset after each one.
 */
#include "common/Options.h"
#include "ClassWideSettingsGuard.h"
#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "engine/io/Loader.h"

#include "support/LogCapture.h"

#include <QFile>
#include <cmath>
#include <future>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened fails the test but does not stop it: the bytes come back empty and
// the caller's own checks still run.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QEL_TEST_DIR "/options/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class OptionsTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test body early, so a failed test does not keep its
    // settings for the next one.
    void TearDown() override { ClassWideSettingsGuard::reset(); }
    // The device is set first so that the values which differ on mobile are read for it.
    // ASSERT_TRUE returns from this helper only, so the calling test goes on after a failure here.
    void applyFixture(const QString& name, bool mobile) {
        DeviceUtils::setMobileOverride(mobile);
        ASSERT_TRUE(Options::applyText(fixture(name)));
    }
};

// Reads the static members as they stand, so it depends on earlier tests in the same process
// having had their changes undone.
TEST_F(OptionsTest, BuiltInValuesHoldBeforeAnyFileIsApplied) {
    EXPECT_EQ(Options::photosBaseURL, "media/photo/");
    EXPECT_EQ(Options::audiosBaseURL, "media/audio/") << "prefixes carry their slash";
    EXPECT_EQ(Options::videosBitRates, QList<int>({300, 1000, 2000, 3000}));
    EXPECT_TRUE(Options::useRTMP);
    EXPECT_FALSE(Options::useLocalMedia);
    EXPECT_EQ(Options::pointsFrequency, 4);
    EXPECT_DOUBLE_EQ(Options::pauseWhenSwitchingDuration, 3);
    EXPECT_FALSE(Options::language.has_value());
}

// The fallback belongs to the field, not to the type: an absent panSpeed drops from its built-in 1
// to 0, while an absent amplitudeFactor stays at 0.7.
TEST_F(OptionsTest, ReadsTextNumbersAndFlagsByTheirRules) {
    applyFixture("full.xml", false);
    EXPECT_EQ(Options::photosBaseURL, "http://127.0.0.1:8080/photo/");
    EXPECT_EQ(Options::audiosBaseURL, "http://127.0.0.1:8080/audio/");
    EXPECT_EQ(Options::videosBaseURL, "rtmp://127.0.0.1:1936/cfx/st/");
    // The file's list replaces the four built-in rates; it is not added to them.
    EXPECT_EQ(Options::videosBitRates, QList<int>({500, 800}));
    EXPECT_FALSE(Options::pauseWhenSwitching) << "only the exact text true is true";
    EXPECT_TRUE(Options::audio);
    EXPECT_DOUBLE_EQ(Options::pauseWhenSwitchingDuration, 2);
    EXPECT_DOUBLE_EQ(Options::panSpeed, 0) << "absent number";
    EXPECT_DOUBLE_EQ(Options::panDeceleration, 0.3);
    EXPECT_DOUBLE_EQ(Options::videoPreviewAlpha, 0.3);
    EXPECT_DOUBLE_EQ(Options::amplitudeFactor, 0.7) << "absent amplitude keeps its value";
    EXPECT_EQ(Options::firstChapter, 2);
    EXPECT_EQ(Options::firstSection, 0) << "an integer that is not a number";
    EXPECT_DOUBLE_EQ(Options::waveformPadding, 50) << "not a number: the built-in value";
    EXPECT_DOUBLE_EQ(Options::waveformVisibleDuration, 30);
    EXPECT_EQ(Options::pointsFrequency, 3);
    EXPECT_EQ(Options::language, "fr");
    EXPECT_FALSE(Options::hideCursor);
}

TEST_F(OptionsTest, MobileOverridesRatesAndPanSpeed) {
    applyFixture("full.xml", true);
    EXPECT_EQ(Options::videosBitRates, QList<int>({1000}));
    EXPECT_DOUBLE_EQ(Options::panSpeed, 3);
}

// An element that is present but empty must not wipe out a usable value. The sampling step, for
// one, comes out as 4 and not 0.
TEST_F(OptionsTest, EmptyElementsKeepRatesAndDividingValuesFallBack) {
    applyFixture("empty.xml", false);
    EXPECT_EQ(Options::videosBitRates, QList<int>({300, 1000, 2000, 3000}));
    EXPECT_EQ(Options::photosBaseURL, "media/photo/");
    EXPECT_EQ(Options::videosBaseURL, "media/video/");
    EXPECT_DOUBLE_EQ(Options::waveformVisibleDuration, 45);
    EXPECT_EQ(Options::pointsFrequency, 4);
    EXPECT_DOUBLE_EQ(Options::amplitudeFactor, 0.7) << "an empty amplitude keeps its value too";
    EXPECT_FALSE(Options::language.has_value());
}

TEST_F(OptionsTest, ANotWellFormedFileAppliesNothingAndSaysWhere) {
    std::vector<ReadProblemVO> problems;
    EXPECT_FALSE(Options::applyText(fixture("broken.xml"), "broken.xml", &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(problems[0].message.isEmpty());
    EXPECT_EQ(problems[0].line, 2);
    // Shows that nothing was written: applying a file without this number would have left 0, as
    // full.xml does.
    EXPECT_DOUBLE_EQ(Options::panSpeed, 1);
}

// A probe address that is given wins. Otherwise host and port come from the videos' base URL, with
// the scheme's usual port when none is written: 1935 for rtmp, 80 for http. A relative base names
// no host, so the address is empty.
TEST_F(OptionsTest, ProbeDefaultsToTheMediaServer) {
    struct Case {
        QString videos, probe, expected;
    };
    const Case cases[] = {
        {"rtmp://127.0.0.1/cfx/st/", "", "127.0.0.1:1935"},
        {"rtmp://media.example:1936/cfx/st/", "", "media.example:1936"},
        {"http://127.0.0.1/video/", "", "127.0.0.1:80"},
        {"media/video/", "", ""},
        {"rtmp://127.0.0.1/cfx/st/", "127.0.0.1:8080", "127.0.0.1:8080"},
    };
    for (const Case& c : cases) {
        Options::videosBaseURL = c.videos;
        Options::probeURL = c.probe;
        EXPECT_EQ(Options::probeAddress(), c.expected) << c.videos.toStdString();
    }
}

// The start-up asks twice: the second call joins the load in flight, so the file is
// read once and a maker reads each of its problems once.
TEST_F(OptionsTest, TwoInitsReadTheFileOnceSayItsProblemsOnceAndCallTheLastCallbackOnce) {
    ResourceManager::getDebugPathFunction = [](const QString& name) -> std::optional<QString> {
        return name == "qel-options.xml" ? std::optional<QString>(QEL_TEST_DIR "/options/full.xml")
                                         : std::nullopt;
    };
    LogCapture log;
    int first = 0;
    int second = 0;
    // The second callback takes the place of this one while the load is in flight, so a caller
    // cannot count on its callback running if another init follows.
    Options::init([&] { ++first; });
    Options::init([&] { ++second; });
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 1);
    EXPECT_FALSE(ResourceManager::assetsLoaded());
    EXPECT_EQ(second, 0) << "completions never run inside the call";
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    EXPECT_TRUE(ResourceManager::assetsLoaded());
    // count compares whole lines and filter looks for a part of a line: the file is announced
    // once, and so is each bad value in it.
    EXPECT_EQ(log.lines().count("options " QEL_TEST_DIR "/options/full.xml"), 1);
    EXPECT_EQ(log.lines().filter("<waveformPadding> \"not a number\"").size(), 1);
    EXPECT_EQ(log.lines().filter("<firstSection> \"abc\"").size(), 1);
    EXPECT_EQ(Options::videosBitRates, QList<int>({500, 800}));
    // Once applied, a later call reads the file again.
    Options::init([&] { ++first; });
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(log.lines().count("options " QEL_TEST_DIR "/options/full.xml"), 2);
}

// A worker cutting waveforms learns the file's step as soon as a worker has read it, while
// the main thread has not yet applied it; with no load in flight, the step in force.
TEST_F(OptionsTest, TheSamplingStepAheadIsTheFilesBeforeItIsApplied) {
    ResourceManager::getDebugPathFunction = [](const QString&) {
        return std::optional<QString>(QEL_TEST_DIR "/options/full.xml");
    };
    // 7 is neither the built-in 4 nor the file's 3, so each check below tells which source the
    // step came from.
    Options::pointsFrequency = 7;
    EXPECT_EQ(Options::pointsFrequencyAhead().get(), 7);
    Options::init(nullptr);
    const std::shared_future<int> ahead = Options::pointsFrequencyAhead();
    // The main thread blocks here and can run no completion, so the future must be fulfilled by a
    // worker alone; if it needed the main thread, this would never return.
    EXPECT_EQ(std::async(std::launch::async, [ahead] { return ahead.get(); }).get(), 3);
    EXPECT_EQ(Options::pointsFrequency, 7) << "applied on the main thread only";
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_EQ(Options::pointsFrequency, 3);
    EXPECT_EQ(Options::pointsFrequencyAhead().get(), 3);
}

TEST_F(OptionsTest, AFailedLoadKeepsBuiltInsSkipsTheCallbackAndLowersTheCounter) {
    for (const char* name : {"missing.xml", "broken.xml"}) {
        const QString path = QStringLiteral(QEL_TEST_DIR "/options/") + name;
        ResourceManager::getDebugPathFunction = [path](const QString&) {
            // Captured by copy because the function is stored in a static member and outlives this
            // turn of the loop.
            return std::optional<QString>(path);
        };
        LogCapture log;
        int called = 0;
        Options::init([&] { ++called; });
        ASSERT_TRUE(Loader::waitForAll());
        EXPECT_EQ(called, 0) << name;
        EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0) << name;
        EXPECT_DOUBLE_EQ(Options::panSpeed, 1) << name;
        EXPECT_TRUE(log.lines().last().startsWith("Error: " + path + ": ")) << name;
    }
}
} // namespace
