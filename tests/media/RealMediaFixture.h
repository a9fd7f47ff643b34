#pragma once

#include "RealServers.h"
#include "TestStage.h"
#include "engine/media/MpvHandle.h"

#include <gtest/gtest.h>

// A test on the real libmpv with the test command's media and servers: skipped with
// the reason when they are not there; sound goes nowhere; a fresh stage and clock.
class RealMediaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RealServers::available())
            GTEST_SKIP() << RealServers::skipMessage().toStdString();
        MpvHandle::setAudioOutput("null");
    }

    TestStage test;
};
