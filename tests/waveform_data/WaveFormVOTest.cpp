/*
 * Follows waveform data from its files to the values read for drawing. Cue points give the parts
 * their times, the sample file is cut by those times and by the global sampling step, and reading
 * a part scales and signs its samples and makes random ones past the end. Further tests cover the
 * choice of the next part, axis points and synthes over time, and loads on a worker, which are
 * complete after Loader::waitForAll. Tests change global options and paths, so they rely on the
 * fixture to put them back.
 */
#include "WaveFormFixture.h"

#include "support/LogCapture.h"

#include <limits>

namespace {
using WaveFormVOTest = WaveFormFixture;

TEST_F(WaveFormVOTest, FrequencyThreeKeepsEveryThirdFrameAndCutsAtTheEndCuePoint) {
    Options::pointsFrequency = 3;
    const auto waveForm = waveFormOf({{"part_a", "part_b"}, {"part_b", "nowhere"}, {"unused", "unused"}});
    std::vector<ReadProblemVO> problems;
    fill(*waveForm, "cuepoints-bom.xml", "cut.xml", &problems);
    const auto& first = *waveForm->parts[0];
    const auto& second = *waveForm->parts[1];
    // At 25 frames a second 17.64 s is frame 441, which already belongs to the next part; the kept
    // frames 0 to 438 in steps of 3 are 438 / 3 + 1 = 147.
    ASSERT_EQ(first.points.size(), 147u) << "kept frames 0, 3 ... 438";
    // index counts the kept samples of the part, not frames: frame 438 has index 146.
    EXPECT_EQ(first.lastPoint->index, 146);
    EXPECT_DOUBLE_EQ(first.lastPoint->value, 438 % 10);
    EXPECT_DOUBLE_EQ(first.startTime, 0);
    EXPECT_DOUBLE_EQ(first.endTime, 17.64);
    ASSERT_FALSE(second.points.empty());
    EXPECT_DOUBLE_EQ(second.firstPoint->value, 441 % 10) << "frame 441 opens the next part";
    EXPECT_EQ(second.firstPoint->index, 0);
    EXPECT_EQ(second.points.size(), 20u) << "a missing end cue point takes every remaining kept frame";
    EXPECT_DOUBLE_EQ(second.endTime, std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(first.maxValue, 9) << "the file's 4 raised to the loudest kept sample";
    EXPECT_EQ(first.fps, 25);
    EXPECT_TRUE(waveForm->parts[2]->points.empty());
    // A part without samples keeps a full scale of 25, and this one adds no problem of its own.
    EXPECT_DOUBLE_EQ(waveForm->parts[2]->maxValue, 25);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].message.contains("nowhere"));
    EXPECT_DOUBLE_EQ(second.points[1].partTime(), 1.0 / 25 * 3) << "one kept sample every 0.12 s";
    // Part time starts from zero at the part's start, and global time adds its startTime, 17.64.
    EXPECT_DOUBLE_EQ(second.points[1].globalTime(), 17.64 + 0.12);
}

TEST_F(WaveFormVOTest, DeltaShiftsTheFramesSoTheFirstPointOpensAtIndexZero) {
    Options::pointsFrequency = 3;
    const auto waveForm = waveFormOf({{"part_a", "part_b"}});
    fill(*waveForm, "cuepoints-plain.xml", "delta.xml");
    const auto& part = *waveForm->parts[0];
    ASSERT_FALSE(part.points.empty());
    EXPECT_EQ(part.firstPoint->index, 0);
    EXPECT_DOUBLE_EQ(part.firstPoint->value, 40);
    EXPECT_DOUBLE_EQ(part.points[1].value, 43);
}

TEST_F(WaveFormVOTest, EachPartIsScaledToItsPeakAndAlternatesInSign) {
    Options::pointsFrequency = 3;
    const auto waveForm = waveFormOf({{"part_a", "part_b"}});
    fill(*waveForm, "cuepoints-plain.xml", "values.xml");
    auto& part = *waveForm->parts[0];
    // With a peak of 8, index 1 at -0.25 comes from a sample of 2, negative because its index is
    // odd, and index 2 at 1 is the peak itself.
    EXPECT_DOUBLE_EQ(part.maxValue, 8) << "the skipped frame 1 does not count";
    EXPECT_DOUBLE_EQ(part.getPoint(0), 0);
    EXPECT_DOUBLE_EQ(part.getPoint(1), -0.25);
    EXPECT_DOUBLE_EQ(part.getPoint(2), 1);
    // getPoint leaves a mark: reading a sample marks it and its part as played.
    EXPECT_TRUE(part.played);
    EXPECT_TRUE(part.points[1].played);
    EXPECT_DOUBLE_EQ(part.points[1].relativeValue(), -0.25);
}

TEST_F(WaveFormVOTest, AZeroFullScaleGivesFlatValues) {
    WaveFormPartVO part("a", "b");
    part.maxValue = 0;
    part.addPointWithValue(0, 0);
    // A plain division would give 0 / 0, which is NaN.
    EXPECT_DOUBLE_EQ(part.getPoint(0), 0);
}

TEST_F(WaveFormVOTest, ReadingPastTheDataWalksAtRandomWithinBounds) {
    WaveFormPartVO part("a", "b");
    part.addPointWithValue(0, 10);
    part.addPointWithValue(1, 20);
    part.maxValue = 20;
    for (int index = 2; index < 400; ++index) {
        const double value = part.getPoint(index);
        EXPECT_LE(std::abs(value), 1.0);
        // Even indexes give positive values and odd ones negative; a sample of 0 fits both, since
        // -0.0 also equals 0.
        EXPECT_EQ(value <= 0, index % 2 == 1 || value == 0);
    }
    // Two data samples and one new sample for each index from 2 to 399 make 400.
    EXPECT_EQ(part.points.size(), 400u);
    EXPECT_EQ(part.lastPoint->index, 1) << "random samples do not move lastPoint";
    EXPECT_FALSE(part.points[300].played);
    // Samples point to each other directly, so growing the container to 400 must not move the
    // earlier ones.
    EXPECT_EQ(part.points[1].next, &part.points[2]);
    for (const auto& point : part.points)
        EXPECT_TRUE(point.value >= 0 && point.value <= 20);
    // points[1] is lastPoint here, yet its next already exists, so nothing is appended.
    part.points[1].getNext();
    EXPECT_EQ(part.points.size(), 400u) << "an existing next is returned as it is";
}

TEST_F(WaveFormVOTest, GetNextAppendsAfterTheLastSample) {
    WaveFormPartVO part("a", "b");
    part.addPointWithValue(0, 5);
    WaveFormPointVO* next = part.lastPoint->getNext();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->index, 1);
    // Unlike getPoint, which reads ahead without moving lastPoint, stepping past the end with
    // getNext moves it along.
    EXPECT_EQ(part.lastPoint, next);
    EXPECT_LE(next->value, part.maxValue);
}

TEST_F(WaveFormVOTest, GetNextGoesOnPastSamplesMadeByReadingAhead) {
    WaveFormPartVO part("a", "b");
    part.addPointWithValue(0, 5);
    // Makes indexes 1 to 3 and leaves lastPoint at 0. The walk then has to pass these three before
    // it appends 4 and 5, which gives 6 samples in all.
    part.getPoint(3);
    WaveFormPointVO* point = part.firstPoint;
    for (int index = 1; index <= 5; ++index) {
        point = point->getNext();
        ASSERT_NE(point, nullptr) << "after index " << index - 1;
        EXPECT_EQ(point->index, index);
    }
    EXPECT_EQ(part.lastPoint, point);
    EXPECT_EQ(part.points.size(), 6u);
}

TEST_F(WaveFormVOTest, TheSwitchingRuleReadsTheStoryNumber) {
    const auto other = waveFormOf({{"04H_RH_M_02", "04H_RH_M_04"}, {"04H_RH_M_04", "x"}, {"c", "d"}});
    struct Case {
        QString start;
        int expected;
    };
    // The expected index is the number that ends the name, halved and rounded down: 20 gives 10,
    // 007 gives 3, 010 gives 5 and 01 gives 0. A name without digits falls back to the first
    // unplayed part, here 0.
    const Case cases[] = {{"04B_RH_T_01", 0}, {"04H_RH_M_02", 1},  {"08B_PP_T2", 1},  {"12H_SP_M20", 10},
                          {"007", 3},         {"04B_RH_T_010", 5}, {"show_video", 0}, {"", 0}};
    for (const Case& c : cases) {
        const WaveFormPartVO playing(c.start, "");
        // The index is not limited to the three parts; getNextWaveFormPart is the one that turns
        // 10 into null.
        EXPECT_EQ(other->getNextWaveFormPartIndex(&playing), c.expected) << c.start.toStdString();
    }
    const WaveFormPartVO far("12H_SP_M20", "");
    EXPECT_EQ(other->getNextWaveFormPart(&far), nullptr) << "index 10 is beyond the parts";
    other->parts[0]->played = true;
    const WaveFormPartVO noDigits("show_video", "");
    EXPECT_EQ(other->getNextWaveFormPartIndex(&noDigits), 1) << "the first unplayed part";
    EXPECT_EQ(other->getNextWaveFormPartIndex(nullptr), 1);
    for (const auto& part : other->parts)
        part->played = true;
    // -1 means that no unplayed part is left, and an empty waveform gives the same.
    EXPECT_EQ(other->getNextWaveFormPartIndex(&noDigits), -1);
    EXPECT_EQ(other->getNextWaveFormPart(&noDigits), nullptr);
    EXPECT_EQ(waveFormOf({})->getNextWaveFormPartIndex(), -1);
}

TEST_F(WaveFormVOTest, ARandomPartTakesOverTheSynthesAndLeadsBackToItsOriginal) {
    auto synthe = std::make_shared<SyntheVO>("t", "", "", 2, 0, 0.5);
    auto axis = std::make_shared<AxisPointVO>(1, 0.3, 0.9, 1);
    const auto waveForm = waveFormOf({{"a", "b"}});
    WaveFormPartVO source("b", "c", {synthe}, {}, {axis});
    source.previous = waveForm->parts[0].get();
    source.startTime = 4;
    source.endTime = 9;
    AxisPointVO earlier(0, 0, 0.5, 2);
    axis->previous = &earlier;
    EXPECT_EQ(synthe->part, &source);
    auto random = WaveFormPartVO::createRandomFrom(&source);
    EXPECT_EQ(synthe->part, random.get());
    EXPECT_EQ(random->original, &source);
    EXPECT_TRUE(random->isRandom);
    EXPECT_EQ(random->synthes[0], synthe);
    EXPECT_EQ(random->previous, source.previous);
    EXPECT_DOUBLE_EQ(random->startTime, 4);
    EXPECT_DOUBLE_EQ(random->endTime, 9);
    EXPECT_EQ(random->start, "");
    ASSERT_EQ(random->axisPoints.size(), 1u);
    // The axis point is copied and the copy has no previous link, so the random part does not
    // point into the source's chain through earlier.
    EXPECT_NE(random->axisPoints[0], axis);
    EXPECT_EQ(random->axisPoints[0]->previous, nullptr);
    EXPECT_DOUBLE_EQ(random->maxValue, 25);
    const double value = random->getPoint(3);
    EXPECT_LE(std::abs(value), 1.0);
    const auto bare = WaveFormPartVO::createRandomFrom(nullptr);
    EXPECT_TRUE(bare->isRandom);
    EXPECT_EQ(bare->original, nullptr);
    // A click on its label once the random part has gone seeks in the part it came from.
    std::weak_ptr<WaveFormPartVO> gone = random;
    // random is the one owner, so this destroys the part; the synthe must then point back to the
    // source, or its part would be left dangling.
    random.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(synthe->part, &source);
}

TEST_F(WaveFormVOTest, AxisPointsEaseFromThePreviousOneOverTheirDelay) {
    auto before = std::make_shared<AxisPointVO>(0, 0, 0.5, 2);
    // The arguments are time, center, amplitude and delay. At 5, half of the 2 s delay after time
    // 4, the center is half way from 0 to 0.8, so 0.4, and the amplitude half way from 0.5 to 1,
    // so 0.75 before the factor 0.7.
    auto after = std::make_shared<AxisPointVO>(4, 0.8, 1, 2);
    after->previous = before.get();
    const WaveFormPartVO part("a", "b", {}, {}, {before, after});
    struct Case {
        double t, center;
    };
    for (const Case c : {Case{3, 0}, Case{4, 0}, Case{5, 0.4}, Case{6, 0.8}, Case{9, 0.8}})
        EXPECT_NEAR(part.getCenter(c.t), c.center, 1e-12) << c.t;
    EXPECT_NEAR(part.getAmplitude(5), 0.75 * 0.7, 1e-12) << "scaled by the amplitude factor";
    EXPECT_DOUBLE_EQ(part.getCenter(-1), 0) << "before every point the first governs";
    const WaveFormPartVO flat("a", "b");
    EXPECT_DOUBLE_EQ(flat.getCenter(3), 0);
    EXPECT_DOUBLE_EQ(flat.getAmplitude(3), 0.5 * 0.7);
}

TEST_F(WaveFormVOTest, SynthesAreHandedOutOnceUntilReset) {
    auto early = std::make_shared<SyntheVO>("a", "", "", 1, 0, 0);
    auto late = std::make_shared<SyntheVO>("b", "", "", 5, 0, 0);
    WaveFormPartVO part("a", "b", {early, late});
    // A synthe is due once the asked time has passed its own, here 1 and 5; handing it out sets
    // displayed, which keeps it from coming again until resetSynthes.
    EXPECT_TRUE(part.getNewSynthes(0.5).empty());
    EXPECT_EQ(part.getNewSynthes(2), WaveFormPartVO::SyntheList{early});
    EXPECT_TRUE(part.getNewSynthes(3).empty());
    EXPECT_EQ(part.getNewSynthes(10), WaveFormPartVO::SyntheList{late});
    EXPECT_TRUE(late->displayed);
    part.resetSynthes();
    EXPECT_FALSE(early->displayed);
    // The extra parentheses keep the macro from splitting its argument at the comma in the braces.
    EXPECT_EQ(part.getNewSynthes(10), (WaveFormPartVO::SyntheList{early, late}));
}

TEST_F(WaveFormVOTest, VideoSynthesRunTheirDurationAndForceFallsBackToTheEarliest) {
    auto first = std::make_shared<SyntheVO>("first", "", "", 2, 3, 0);
    auto second = std::make_shared<SyntheVO>("second", "", "", 10, 0, 0);
    WaveFormPartVO previous("a", "b", {}, {std::make_shared<SyntheVO>("before", "", "", 1, 0, 0)});
    WaveFormPartVO part("b", "c", {}, {first, second});
    part.previous = &previous;
    previous.startTime = 0;
    part.startTime = 20;
    // Times count from the part's own start, so startTime 20 does not matter here: first runs from
    // 2 to 5, second from 10 to 18.
    EXPECT_EQ(part.getVideoSynthe(4, false), first);
    EXPECT_EQ(part.getVideoSynthe(6, false), nullptr);
    EXPECT_EQ(part.getVideoSynthe(17, false), second) << "duration 0 stays 8 seconds";
    EXPECT_EQ(part.getVideoSynthe(19, false), nullptr);
    EXPECT_EQ(part.getVideoSynthe(19, true), first) << "the earliest started, not the latest";
    EXPECT_EQ(part.getVideoSynthe(1, true)->title, "before") << "none started: the previous part's answer";
    EXPECT_EQ(part.getVideoSynthe(1, false), nullptr);
}

TEST_F(WaveFormVOTest, LoadingCountsBothFilesAndAMissingOneStillLowersTheCounter) {
    Paths::setInstallDir(FIXTURES);
    LogCapture log;
    auto waveForm = std::make_shared<WaveFormVO>(
        "w", "cut.xml", "cuepoints-bom.xml",
        WaveFormVO::PartList{std::make_shared<WaveFormPartVO>("part_a", "part_b")});
    auto lost = std::make_shared<WaveFormVO>("lost", "cut.xml", "nowhere.xml");
    auto unsampled = std::make_shared<WaveFormVO>(
        "unsampled", "nowhere.xml", "cuepoints-bom.xml",
        WaveFormVO::PartList{std::make_shared<WaveFormPartVO>("part_a", "part_b")});
    waveForm->setVideo(nullptr);
    lost->setVideo(nullptr);
    unsampled->setVideo(nullptr);
    // One count for each waveform, not for each file: three waveforms with two files each give 3.
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 3);
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    EXPECT_EQ(waveForm->cuePoints.size(), 4u);
    EXPECT_FALSE(waveForm->parts[0]->points.empty());
    EXPECT_TRUE(log.contains("cant't find file: data/cuepoints/nowhere.xml"));
    EXPECT_TRUE(lost->cuePoints.empty());
    EXPECT_TRUE(log.contains("cant't find file: data/waveforms/nowhere.xml"));
    EXPECT_EQ(unsampled->cuePoints.size(), 4u) << "its cue points stay";
    EXPECT_TRUE(unsampled->parts[0]->points.empty());
}

TEST_F(WaveFormVOTest, AWaveFormDroppedDuringItsLoadIsNotFilledAndBlamesNoFile) {
    Paths::setInstallDir(FIXTURES);
    LogCapture log;
    auto waveForm = std::make_shared<WaveFormVO>("w", "cut.xml", "cuepoints-bom.xml");
    waveForm->setVideo(nullptr);
    // Drops the last owner here while the load may still be running; the load must cope without
    // the waveform and still lower the counter.
    waveForm.reset();
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    EXPECT_FALSE(log.contains("cant't find file: data/cuepoints/cuepoints-bom.xml"));
}

// Each sample links to its neighbours and its part, from firstPoint to lastPoint.
void expectChained(const WaveFormPartVO& part) {
    ASSERT_FALSE(part.points.empty());
    EXPECT_EQ(part.firstPoint, &part.points.front());
    EXPECT_EQ(part.lastPoint, &part.points.back());
    for (size_t i = 0; i < part.points.size(); ++i) {
        const WaveFormPointVO& point = part.points[i];
        // Samples may be cut before they join a part, so this link must lead to the part that now
        // holds them.
        EXPECT_EQ(point.part, &part);
        EXPECT_EQ(point.previous, i == 0 ? nullptr : &part.points[i - 1]);
        EXPECT_EQ(point.next, i + 1 == part.points.size() ? nullptr : &part.points[i + 1]);
    }
}

void expectSameSamples(const WaveFormPartVO& loaded, const WaveFormPartVO& cut) {
    EXPECT_DOUBLE_EQ(loaded.startTime, cut.startTime);
    EXPECT_DOUBLE_EQ(loaded.endTime, cut.endTime);
    EXPECT_DOUBLE_EQ(loaded.maxValue, cut.maxValue);
    EXPECT_EQ(loaded.fps, cut.fps);
    ASSERT_EQ(loaded.points.size(), cut.points.size());
    for (size_t i = 0; i < cut.points.size(); ++i) {
        EXPECT_EQ(loaded.points[i].index, cut.points[i].index);
        EXPECT_DOUBLE_EQ(loaded.points[i].value, cut.points[i].value);
    }
}

// The load cuts on its worker with the sampling step in force when it starts; one
// changed before it completes is still the one the samples follow. So it is when the
// waveform file is loaded once the cue points are set up, and when it is read with
// them on their worker.
TEST_F(WaveFormVOTest, ALoadedWaveFormHoldsTheSamplesOfADirectCutWithTheStepInForceAtCompletion) {
    Paths::setInstallDir(FIXTURES);
    // Going from 1 to 3, the needed frames were all cut already; from 3 to 2 they were not, as
    // frames 2 and 4 are missing from a cut in steps of 3, so thinning out the first cut is not
    // enough.
    const std::pair<int, int> steps[] = {{3, 3}, {1, 3}, {3, 2}};
    for (const bool withCuePoints : {false, true}) {
        for (const auto& [atStart, atCompletion] : steps) {
            SCOPED_TRACE(testing::Message() << atStart << " then " << atCompletion
                                            << (withCuePoints ? ", read with the cue points" : ""));
            const auto parts = {
                std::pair<QString, QString>{"part_a", "part_b"}, {"part_b", "nowhere"}, {"unused", "unused"}};
            const auto loaded = waveFormOf(parts);
            loaded->src = WaveFormVO::WAVEFORMS_FOLDER + "cut.xml";
            Options::pointsFrequency = atStart;
            if (withCuePoints) {
                loaded->cuePointsSrc = WaveFormVO::CUEPOINTS_FOLDER + "cuepoints-bom.xml";
                loaded->setVideo(nullptr);
            } else {
                loaded->setCuePoints(cuePointsOf("cuepoints-bom.xml"));
                // With src set, this call itself starts the load of the sample file, so the
                // counter is 1 as in the other branch.
                loaded->setUpWithCuePoints(WaveFormVO::mapOf(loaded->cuePoints));
            }
            EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 1);
            Options::pointsFrequency = atCompletion;
            ASSERT_TRUE(Loader::waitForAll());
            const auto cut = waveFormOf(parts);
            fill(*cut, "cuepoints-bom.xml", "cut.xml");
            // The third part has no samples, which expectChained does not accept.
            for (size_t i = 0; i < 2; ++i) {
                expectChained(*loaded->parts[i]);
                expectSameSamples(*loaded->parts[i], *cut->parts[i]);
            }
            EXPECT_TRUE(loaded->parts[2]->points.empty());
            EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
        }
    }
}

// Samples cut elsewhere join a part as if added one by one, also after random samples
// made by reading ahead of the data.
TEST_F(WaveFormVOTest, CutSamplesJoinAPartLikeSamplesAddedOneByOne) {
    for (const int readAhead : {-1, 2}) {
        SCOPED_TRACE(readAhead);
        WaveFormPartVO taking("a", "b");
        WaveFormPartVO adding("a", "b");
        if (readAhead >= 0) {
            taking.getPoint(readAhead);
            adding.getPoint(readAhead);
        }
        // 30 is the peak of the three samples and more than the 25 a part starts with, so joining
        // has to raise maxValue as adding does.
        WaveFormCut::PartSamples samples{{}, 30};
        for (const auto& [index, value] : {std::pair{0, 4.0}, {1, 30.0}, {2, 7.0}}) {
            WaveFormPointVO& point = samples.points.emplace_back(&taking, index, value);
            if (samples.points.size() > 1) {
                // The links are set before the samples are moved into the part, so they hold
                // afterwards only if the samples keep their addresses.
                point.previous = &samples.points[samples.points.size() - 2];
                point.previous->next = &point;
            }
            adding.addPointWithValue(index, value);
        }
        const WaveFormPointVO* moved = &samples.points[1];
        taking.addPoints(std::move(samples));
        ASSERT_EQ(taking.points.size(), adding.points.size());
        EXPECT_DOUBLE_EQ(taking.maxValue, adding.maxValue);
        EXPECT_EQ(taking.firstPoint->value, adding.firstPoint->value);
        EXPECT_EQ(taking.lastPoint->value, adding.lastPoint->value);
        EXPECT_EQ(taking.firstPoint->next->value, adding.firstPoint->next->value);
        EXPECT_EQ(taking.firstPoint->previous == nullptr, adding.firstPoint->previous == nullptr);
        if (readAhead < 0) {
            EXPECT_EQ(&taking.points[1], moved) << "taken without moving a sample";
            expectChained(taking);
        }
        // With readAhead 2 the random samples take positions 0 to 2 and the data 3 to 5, so
        // position 4 holds 30; with -1 position 1 does. Random values differ between the two
        // parts, so just data samples can be compared.
        EXPECT_DOUBLE_EQ(taking.getPoint(readAhead + 2), adding.getPoint(readAhead + 2)) << "a data sample";
    }
}

TEST_F(WaveFormVOTest, EmptyAndFileLessWaveFormsLoadNothing) {
    const auto empty = WaveFormVO::createEmpty();
    EXPECT_FALSE(empty->src);
    EXPECT_FALSE(empty->cuePointsSrc);
    empty->setVideo(nullptr);
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    const auto escaping = std::make_shared<WaveFormVO>("x", "../../etc/passwd", "ok.xml");
    // A name that climbs out of its folder leaves src empty, while the other file still gets its
    // folder put in front.
    EXPECT_FALSE(escaping->src);
    EXPECT_EQ(escaping->cuePointsSrc, "data/cuepoints/ok.xml");
}
} // namespace
