#include "engine/media/MpvHandle.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

// An option this libmpv does not know is refused and silently does nothing: the core
// would then run what the option was there to turn off.
TEST(MpvHandle, EveryOptionACoreIsMadeWithIsOneLibmpvKnows) {
    LogCapture log;
    MpvHandle::setAudioOutput("null");
    const MpvHandle core(MpvHandle::Options{{"vo", "null"}});
    ASSERT_TRUE(core.valid());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.startsWith("media: libmpv refused option")) << line.toStdString();
}
