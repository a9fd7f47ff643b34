/*
 * Checks how the mobile or desktop answer is reached, from an explicit switch first and the
 * QEL_MOBILE variable after it, and how that answer affects the stage ratios. Both the variable
 * and the ratios outlive a test, so the fixture cleans up around each one.
 */
#include "common/DeviceUtils.h"

#include "support/ClassWideSettingsGuard.h"
#include "support/LogCapture.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>

namespace {
class DeviceUtilsTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process and would otherwise reach the tests that run
    // later.
    void TearDown() override { qunsetenv("QEL_MOBILE"); }

    ClassWideSettingsGuard settings;
};

TEST_F(DeviceUtilsTest, DesktopUnlessForcedBySwitchOrEnvironment) {
    qunsetenv("QEL_MOBILE");
    EXPECT_FALSE(DeviceUtils::isMobile());
    qputenv("QEL_MOBILE", "1");
    EXPECT_TRUE(DeviceUtils::isMobile());
    DeviceUtils::setMobileOverride(false);
    EXPECT_FALSE(DeviceUtils::isMobile()) << "the switch wins over the environment";
    DeviceUtils::setMobileOverride(true);
    qunsetenv("QEL_MOBILE");
    EXPECT_TRUE(DeviceUtils::isMobile());
}

TEST_F(DeviceUtilsTest, RatiosScaleOnMobileOnlyAndAreLogged) {
    TestStage test(2048, 1536);
    LogCapture log;
    DeviceUtils::setStageSize(test.stage);
    EXPECT_DOUBLE_EQ(DeviceUtils::ratioH, 1);
    EXPECT_DOUBLE_EQ(DeviceUtils::ratioV, 1);
    EXPECT_TRUE(log.containsInOrder({"ratioH :: 1", "ratioV :: 1"}));

    DeviceUtils::setMobileOverride(true);
    // Both stage sizes are 4:3, so the two ratios stay equal; setStageSize runs again to compute
    // them for the new size.
    test.stage.setSize(1280, 960);
    DeviceUtils::setStageSize(test.stage);
    EXPECT_DOUBLE_EQ(DeviceUtils::ratioH, 1.25);
    EXPECT_DOUBLE_EQ(DeviceUtils::ratioV, 1.25);
    EXPECT_TRUE(log.containsInOrder({"ratioH :: 1.25", "ratioV :: 1.25"}));
}
} // namespace
