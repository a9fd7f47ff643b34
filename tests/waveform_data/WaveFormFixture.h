/*
 * Shared base for the waveform tests: it reads fixture files, builds linked parts and runs the cue
 * point and cutting steps directly, without a load. After each test it puts the global options,
 * counter and install folder back, because tests change them.
 */
#pragma once

#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveFormVO.h"

#include <QFile>
#include <gtest/gtest.h>

// Waveform records filled from the fixture files (fixtures/data/...) the way the loads
// fill them.
class WaveFormFixture : public ::testing::Test {
protected:
    static inline const QString FIXTURES = QStringLiteral(QEL_TEST_DIR "/fixtures/");

    void TearDown() override {
        // Loads still running go first: their completion uses the options and the counter that are
        // reset below.
        EXPECT_TRUE(Loader::waitForAll());
        Options::resetToBuiltIn();
        ResourceManager::loadingAssets = 0;
        Paths::setInstallDir({});
    }

    static QByteArray bytesOf(const QString& name) {
        QFile file(FIXTURES + name);
        // A missing file fails the test here but still returns empty bytes.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    static CuePointsParser::CuePointList cuePointsOf(const QString& name) {
        return CuePointsParser::parse(bytesOf("data/cuepoints/" + name), nullptr, name)
            .value_or(CuePointsParser::CuePointList{});
    }

    // A waveform without files whose parts run between the named cue points.
    static std::shared_ptr<WaveFormVO> waveFormOf(std::initializer_list<std::pair<QString, QString>> names) {
        WaveFormVO::PartList parts;
        for (const auto& [start, end] : names)
            parts.push_back(std::make_shared<WaveFormPartVO>(start, end));
        // The links are raw pointers to the parts, which the shared pointers in the list keep
        // alive.
        for (size_t i = 1; i < parts.size(); ++i) {
            parts[i - 1]->next = parts[i].get();
            parts[i]->previous = parts[i - 1].get();
        }
        return std::make_shared<WaveFormVO>("w", "", "", std::move(parts));
    }

    // Cue points come first because the samples are cut at the times they set.
    static void fill(WaveFormVO& waveForm, const QString& cueFile, const QString& waveFile,
                     std::vector<ReadProblemVO>* problems = nullptr) {
        waveForm.setCuePoints(cuePointsOf(cueFile));
        waveForm.setUpWithCuePoints(WaveFormVO::mapOf(waveForm.cuePoints));
        waveForm.cutIntoParts(WaveDataParser::parse(bytesOf("data/waveforms/" + waveFile), waveFile),
                              problems);
    }
};
