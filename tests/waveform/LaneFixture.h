#pragma once

#include "ClassWideSettingsGuard.h"
#include "FakeDocScreen.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "engine/display/FontRegistry.h"
#include "waveform/WaveFormUI.h"
#include "waveform_data/WaveFormVO.h"

#include <QImage>
#include <gtest/gtest.h>

// Waveform lanes on a white 1024 x 768 stage with the manual clock, the shipped
// drawing options (45 s visible, a sample every 0.12 s, amplitude factor 0.7) and
// waveforms made of parts whose samples the test gives.
class LaneFixture : public ::testing::Test {
protected:
    static constexpr int STAGE_W = 1024;
    static constexpr int STAGE_H = 768;
    // A sample every 0.12 s.
    static constexpr double SAMPLE_STEP = 0.12;

    LaneFixture();

    // A waveform of parts lying end to end from media time 0, each of `seconds` with
    // samples of `value` (full scale 25) except the ones `spikes` sets at full scale.
    static std::shared_ptr<WaveFormVO> waveFormOf(int parts, double seconds, double value = 0,
                                                  const std::vector<int>& spikes = {});
    // A lane of the stage's width and half its height at the top, holding `waveForm`.
    WaveFormUI* makeLane(const std::shared_ptr<WaveFormVO>& waveForm, int index = 1);
    QImage render() { return test.stage.render(); }
    // Rows of column `x` (stage coordinates) darker than `grey`, from top to bottom.
    static std::vector<int> darkRows(const QImage& image, int x, int grey = 160);
    // The column nearest the right of the stage where some pixel of rows [top, bottom) is darker than `grey`.
    static int rightmostDarkColumn(const QImage& image, int top, int bottom, int grey, int fromX);

    ClassWideSettingsGuard settings;
    TestStage test{STAGE_W, STAGE_H};
    LogCapture log;
    FakeDocScreen screen;
    WaveFormUI::CmdActionSgnl cmdActionSgnl;
    SignalSpy<std::shared_ptr<ActionSgnlVO>> actions{cmdActionSgnl};
    std::shared_ptr<DocumentSectionVO> section;
};
