/*
 * Tests the notice of network changes against whatever backend the system has, so it holds with
 * one and with none. Events are drained before counting, since a change signal caused by starting
 * up could arrive through the event loop.
 */
#include "engine/net/NetworkChangeNotice.h"

#include "support/EventPump.h"
#include "support/SignalSpy.h"

#include <gtest/gtest.h>

TEST(NetworkChangeNotice, UsesAnyBackendTheSystemOffers) {
    NetworkChangeNotice notice;
    const bool offered = !QNetworkInformation::availableBackends().isEmpty();
    EXPECT_EQ(notice.available(), offered);
    EXPECT_EQ(notice.backendName().isEmpty(), !offered);
}

TEST(NetworkChangeNotice, StartingUpIsNoChange) {
    NetworkChangeNotice notice;
    SignalSpy<> changes(notice.changedSgnl);
    EventPump::drain();
    EXPECT_EQ(changes.count(), 0u);
    NetworkChangeNotice second;
    EventPump::drain();
    EXPECT_EQ(changes.count(), 0u) << "a second listener sees the same backend";
    EXPECT_EQ(second.available(), notice.available());
}
