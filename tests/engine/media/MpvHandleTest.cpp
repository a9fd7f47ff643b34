#include "engine/media/MpvHandle.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// libmpv opens protocols of its own beyond FFmpeg's, whatever FFmpeg is allowed.
TEST(MpvHandle, OnlyMediaAddressesAndLocalPathsMayBeOpened) {
    const std::pair<QString, bool> cases[] = {
        {"http://127.0.0.1/a.mp3", true},
        {"HTTPS://127.0.0.1/a.mp3", true},
        {"rtmp://127.0.0.1/vod/a_300", true},
        {"/srv/media/audio/a.mp3", true},
        {"media/audio/a.mp3", true},
        {"", false},
        {"file:///srv/media/audio/a.mp3", false},
        {"ftp://127.0.0.1/a.mp3", false},
        {"rtmpt://127.0.0.1/vod/a_300", false},
        {"lavf://http://127.0.0.1/a.mp3", false},
        {"memory://RIFF", false},
        {"edl://a.mp3,0,1", false},
        {"bd:///srv/disc", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(MpvHandle::mayOpen(address), allowed) << address.toStdString();
}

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
