#pragma once

#include "BufferingRecorder.h"
#include "ClassWideSettingsGuard.h"
#include "LogCapture.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "TestVideos.h"
#include "engine/media/FakeMediaPlayer.h"
#include "media/StreamVideoUI.h"

#include <gtest/gtest.h>
#include <map>

// A dual video view on fake media players over a fresh stage, with the screen's
// action signal, buffering reports and the log watched. Options start from their
// built-in values with streaming off unless a test says otherwise.
class FakeStreamsFixture : public ::testing::Test {
protected:
    FakeStreamsFixture();
    ~FakeStreamsFixture() override;

    FakeMediaPlayer& fakeOf(const StreamVideoPlayer* player) {
        return *m_fakes.at(player == ui->lowerPlayer() ? 0 : 1);
    }
    // Names of the actions dispatched so far, in order.
    QStringList actionTypes() const;
    // The cue point carried by the last action of that name, or none.
    std::shared_ptr<CuePointVO> lastActionCuePoint(const QString& type) const;
    // Plays the current player and finishes its fake load.
    void startCurrent(const std::optional<QString>& cuePointName, double duration = 6);

    ClassWideSettingsGuard settings;
    TestStage test{1024, 768};
    LogCapture log;
    StreamVideoUI::CmdActionSgnl cmdActionSgnl;
    SignalSpy<std::shared_ptr<ActionSgnlVO>> actions{cmdActionSgnl};
    BufferingRecorder screen;
    StreamVideoUI* ui = nullptr;

    std::shared_ptr<VideoVO> upperVideo =
        TestVideos::make("04H_RH.flv", {{1.5, "04H_RH_M_02"}, {3, "04H_RH_M_04"}, {4.5, "END"}});
    std::shared_ptr<VideoVO> lowerVideo =
        TestVideos::make("04B_RH.flv", {{1, "04B_RH_T_01"}, {2.5, "04B_RH_T_03"}, {4, "04B_RH_T_05"}});

private:
    std::vector<FakeMediaPlayer*> m_fakes;
};
