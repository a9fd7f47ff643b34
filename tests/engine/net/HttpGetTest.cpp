/*
 * Checks that HttpGet sends a request without making the caller wait, that a failed connection is
 * not reported as an error, and that addresses other than web ones are refused and logged. Replies
 * must also go away by themselves, since the caller gets no handle to them.
 */
#include "engine/net/HttpGet.h"

#include "engine/io/Loader.h"
#include "support/EventPump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {
// What the application's HTTP client still holds of the requests sent.
bool noReplyLeft() {
    // Qt makes a reply a child of the manager that sent it, so a reply not yet deleted is found
    // here.
    return Loader::network().findChildren<QNetworkReply*>().isEmpty();
}
} // namespace

TEST(HttpGet, SendsOneGetAndWaitsForNothing) {
    LocalHttpServer server(204);
    EXPECT_TRUE(HttpGet::fire(server.url("/beacon?device=tablet")));
    EXPECT_TRUE(server.requests().isEmpty()) << "sent through the event loop, not inside the call";
    EXPECT_TRUE(EventPump::until([&] { return !server.requests().isEmpty(); }));
    EXPECT_EQ(server.requests(), QList<QByteArray>{"GET /beacon?device=tablet HTTP/1.1"});
    EXPECT_TRUE(EventPump::until(noReplyLeft)) << "the reply goes once answered";
}

TEST(HttpGet, AnUnreachableServerIsNoError) {
    // The result says only that the request was handed over; the refusal comes later, through the
    // event loop.
    EXPECT_TRUE(HttpGet::fire(QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::closedPort())));
    EXPECT_TRUE(EventPump::until(noReplyLeft)) << "the reply goes once the connection is refused";
}

TEST(HttpGet, OnlyWebAddressesAreSent) {
    LogCapture log;
    for (const QString& address :
         {QString("ftp://127.0.0.1/x"), QString("file:///etc/passwd"), QString("")}) {
        EXPECT_FALSE(HttpGet::fire(address)) << address.toStdString();
        EXPECT_TRUE(log.contains("not sent, not a web address: " + address)) << address.toStdString();
    }
}
