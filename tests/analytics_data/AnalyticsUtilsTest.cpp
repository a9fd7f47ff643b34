/*
 * Checks that opening a page is logged and sent as a hit to a local HTTP server once analytics has
 * started, and that before the start it is logged but not sent. The fixture writes an analytics
 * configuration whose site is that server, so hits can be read back from its request list. Sending
 * is asynchronous, so the cases pump events before they look at the requests.
 */
#include "analytics_data/AnalyticsUtils.h"

#include "analytics_data/AnalyticsClient.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/io/SharedObject.h"
#include "engine/time/ManualFrameDriver.h"

#include "support/EventPump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class AnalyticsUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::setInstallDir(install.path());
        Paths::setSettingsDir(settings.path());
        ASSERT_TRUE(QDir().mkpath(install.filePath("data")));
        QFile tags(install.filePath("data/qel-analytics.xml"));
        ASSERT_TRUE(tags.open(QIODevice::WriteOnly));
        tags.write(
            "<analytics><site url=\"" + server.url("/").toUtf8() + "\" siteId=\"1\">" +
            "<page key=\"help\" name=\"help\" level2=\"2\"/><page key=\"about\" name=\"about\" level2=\"2\"/>"
            "</site><settings path=\"matomo.php\"/></analytics>");
    }
    void TearDown() override {
        // Stopped and drained here, while the folders and the server still exist: the members are
        // destroyed after TearDown returns.
        AnalyticsUtils::stop();
        EventPump::drain();
        Paths::setInstallDir({});
        Paths::setSettingsDir({});
    }

    QTemporaryDir install;
    QTemporaryDir settings;
    ManualFrameDriver driver;
    LocalHttpServer server;
};

TEST_F(AnalyticsUtilsTest, OpeningHelpThreeTimesSendsThreeHelpHits) {
    AnalyticsUtils::start(SharedObject::getLocal("QEL_SO"));
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        AnalyticsUtils::handlePageOpened(AnalyticsUtils::HELP);
    // Both conditions are needed: a load in flight or a hit still queued could mean a request the
    // server has not seen yet.
    ASSERT_TRUE(
        EventPump::until([] { return Loader::pending() == 0 && AnalyticsUtils::client()->queue().empty(); }));
    EXPECT_EQ(log.lines().count("Page opened: help"), 3);
    ASSERT_EQ(server.requests().size(), 3);
    // From the fixture's configuration: siteId 1 gives idsite=1, and level2 "2" with name "help"
    // gives "2 / help", percent-encoded as 2%20%2F%20help.
    for (const QByteArray& request : server.requests())
        EXPECT_TRUE(request.startsWith("GET /matomo.php?idsite=1&rec=1&action_name=2%20%2F%20help&"))
            << request.toStdString();
    EXPECT_TRUE(QFile::exists(settings.filePath(AnalyticsUtils::QUEUE_FILE)))
        << "the queue lives in the application data folder";
}

TEST_F(AnalyticsUtilsTest, BeforeStartTheKeyIsLoggedAndNothingIsSent) {
    LogCapture log;
    AnalyticsUtils::handlePageOpened(AnalyticsUtils::ABOUT);
    EventPump::drain();
    EXPECT_EQ(AnalyticsUtils::client(), nullptr);
    EXPECT_EQ(log.lines(),
              QStringList({"Page opened: about", "analytics: not started: nothing is sent for \"about\""}));
    EXPECT_TRUE(server.requests().isEmpty());
}
} // namespace
