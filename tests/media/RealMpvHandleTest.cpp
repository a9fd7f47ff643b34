// What a libmpv core of the player is allowed to open, on the real libmpv.
#include "LocalHttpServer.h"
#include "RealMediaFixture.h"
#include "RealServers.h"
#include "engine/media/MpvHandle.h"

#include <gtest/gtest.h>
#include <mpv/client.h>

using RealMpvHandleTest = RealMediaFixture;

// The players never hand a core such an address (MpvHandle::mayOpen); the core itself
// is told that FFmpeg opens only what http, https and rtmp need, so that neither a
// medium's address nor what a medium names reaches another protocol.
TEST_F(RealMpvHandleTest, ACoreAskedDirectlyForAnotherProtocolOfFFmpegConnectsNowhere) {
    LocalHttpServer server;
    const QString at = QString("127.0.0.1:%1").arg(server.port());
    for (const QString& address : {"ftp://" + at + "/film.flv", "gopher://" + at + "/film.flv",
                                   "rtmpt://" + at + "/vod/film", "lavf://udp://" + at}) {
        SCOPED_TRACE(address.toStdString());
        MpvHandle core(MpvHandle::Options{{"vo", "null"}});
        bool ended = false;
        core.onEvent = [&ended](const mpv_event& event) {
            ended = ended || event.event_id == MPV_EVENT_END_FILE;
        };
        core.command({"loadfile", address});
        EXPECT_TRUE(RealServers::waitFor([&] { return ended; }, 10));
    }
    EXPECT_EQ(server.connections(), 0);
}
