// The analytics client against a collector of its own on 127.0.0.1: what arrives, and
// when, while the collector answers, fails, refuses or is away, and across a restart.
#include "analytics_data/AnalyticsClient.h"

#include "common/ResourceManager.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/io/SharedObject.h"
#include "engine/time/ManualFrameDriver.h"
#include "engine/time/WallClock.h"

#include "support/EventPump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
// In UTC, so that the "cdt" texts the tests expect can be written out whatever the machine's time
// zone.
const QDateTime OPENED(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC);

// What one request line ("GET /matomo.php?... HTTP/1.1") asked for.
struct Received {
    QString path;
    QUrlQuery query;
    // Decoded in full, so that escaped blanks, slashes and accents compare equal to plain text
    // such as "2 / intro".
    QString value(const QString& name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
};

// The line splits at its blanks into method, target and version. `value(1)` takes the target, and
// gives an empty one instead of failing when the line has no second word.
Received receivedOf(const QByteArray& requestLine) {
    const QUrl target(QString::fromLatin1(requestLine.split(' ').value(1)));
    return {target.path(), QUrlQuery(target)};
}

// Each test runs with two clocks that move apart from each other: `now` is the wall time a hit is
// stamped with, while `driver` makes the client's waits and timeouts elapse. Network and file work
// is real, so the tests pump events until a condition holds before they check anything.
class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.isValid() && settings.isValid() && documents.isValid());
        Paths::setInstallDir(install.path());
        Paths::setSettingsDir(settings.path());
        Paths::setDocumentsDir(documents.path());
        // The source captures this fixture, so TearDown must take it away before the fixture goes.
        WallClock::setSource([this] { return now; });
        writeTags(shippedTags(), 3, server);
    }
    void TearDown() override {
        // The client goes first, then the events still waiting run, while the clock and the
        // folders are still those of this test.
        client.reset();
        EventPump::drain();
        WallClock::setSource({});
        // The hook is global: left set by the test that uses it, it would redirect the file names
        // of the tests after it.
        ResourceManager::getDebugPathFunction = nullptr;
        Paths::setInstallDir({});
        Paths::setSettingsDir({});
        Paths::setDocumentsDir({});
    }

    QString shippedTags() const { return install.filePath("data/qel-analytics.xml"); }
    // A tag file of three pages whose hits go to `collector`.
    static void writeTags(const QString& path, int siteId, const LocalHttpServer& collector) {
        // The install folder starts empty, so its data folder has to be made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The accents are single ISO-8859-1 bytes, as the XML declaration says, so the "help" page
        // also checks the decoding. The literal is broken after \xe9 because the "c" that follows
        // would be read as one more hex digit of the escape.
        file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<analytics>\n  <site url=\"" +
                   collector.url("/doc/").toUtf8() + "\" siteId=\"" + QByteArray::number(siteId) +
                   "\">\n"
                   "    <page key=\"intro\" name=\"intro\" level2=\"2\"/>\n"
                   "    <page key=\"about\" name=\"about\" level2=\"2\"/>\n"
                   "    <page key=\"help\" name=\"Aide \xe0 l'\xe9"
                   "cran\" level2=\"4\"/>\n"
                   "  </site>\n  <settings path=\"matomo.php\"/>\n</analytics>\n");
    }

    QString queueFile() const { return settings.filePath("analytics-queue.json"); }
    // To restart, reset `client` first: the assignment builds the new client before it destroys
    // the old one, and both would then share the queue file.
    void startClient() {
        client = std::make_unique<AnalyticsClient>(queueFile(), SharedObject::getLocal("QEL_SO"), &network);
    }
    // Opens the page `key` at the wall time `at`.
    void open(const QString& key, const QDateTime& at) {
        // Set before the hit is sent, since the tests expect this time as the hit's "cdt". It
        // stays in force until the next page is opened or the test changes it.
        now = at;
        client->sendPageHit(key);
    }
    // Counts requests received, whatever the answer to them was. More than `count` also satisfies
    // it, so a test for duplicates needs an exact check afterwards.
    bool arrived(int count) {
        return EventPump::until([&] { return server.requests().size() >= count; });
    }
    // Until the tag file has been read for every page opened and `count` hits wait.
    bool queued(std::size_t count) {
        // The count alone could match too early, while another page still waits for the tag file;
        // hence the check that no load is pending.
        return EventPump::until(
            [&] { return Loader::pending() == 0 && client->queue().hits().size() == count; });
    }
    // Until the tag file has been read for every page opened and the collector has
    // taken every hit: each leaves the queue on its answer.
    bool delivered() {
        // An empty queue is not enough: it is also empty before the tag file is read and the hit
        // queued. A refused or outdated hit leaves the queue too, so the tests look at the
        // requests as well.
        return EventPump::until([&] { return Loader::pending() == 0 && client->queue().empty(); });
    }
    // Until the client has found the collector away `count` times; its next try then waits.
    bool failedTries(const LogCapture& log, int count) {
        // Only lines logged since `log` was made count, so the capture has to exist before the
        // first try can fail.
        return EventPump::until([&] {
            return log.lines()
                       .filter(QRegularExpression("^analytics: the collector is not reached"))
                       .size() >= count;
        });
    }
    // In order of arrival, with a hit that was sent twice listed twice.
    QStringList actionsReceived() const {
        QStringList actions;
        for (const QByteArray& line : server.requests())
            actions << receivedOf(line).value("action_name");
        return actions;
    }
    QStringList timesReceived() const {
        QStringList times;
        for (const QByteArray& line : server.requests())
            times << receivedOf(line).value("cdt");
        return times;
    }
    // The queue as the next run would read it.
    std::size_t hitsOnDisk() const { return AnalyticsQueue(queueFile()).hits().size(); }

    QTemporaryDir install;
    QTemporaryDir settings;
    QTemporaryDir documents;
    ManualFrameDriver driver;
    LocalHttpServer server;
    Signal<bool> network;
    QDateTime now = OPENED;
    // Declared last, so that it is destroyed before the members it uses, such as `network`.
    std::unique_ptr<AnalyticsClient> client;
};

// The plain case, with the collector answering: checks the order, the times and the parameters of
// each request, then that nothing stays in memory or on disk.
TEST_F(AnalyticsClientTest, EveryHitArrivesOnceWithItsActionNameAndParameters) {
    startClient();
    open("intro", OPENED);
    open("about", OPENED.addSecs(5));
    open("help", OPENED.addSecs(9));
    ASSERT_TRUE(delivered());
    // Gives a duplicate request the chance to arrive before the exact count below.
    EventPump::drain();
    ASSERT_EQ(server.requests().size(), 3) << "each hit once";
    // An action name is the page's level2, " / " and its name, not its key: "help" gives "4 / Aide
    // à l'écran".
    EXPECT_EQ(actionsReceived(),
              QStringList({"2 / intro", "2 / about", QString::fromUtf8("4 / Aide à l'écran")}));
    EXPECT_EQ(timesReceived(),
              QStringList({"2024-05-01 12:00:00", "2024-05-01 12:00:05", "2024-05-01 12:00:09"}));
    const Received first = receivedOf(server.requests()[0]);
    EXPECT_EQ(first.path, "/doc/matomo.php");
    EXPECT_EQ(first.value("idsite"), "3");
    EXPECT_EQ(first.value("rec"), "1");
    EXPECT_EQ(first.value("apiv"), "1");
    EXPECT_EQ(first.value("url"), server.url("/doc/intro"));
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$").match(first.value("_id")).hasMatch())
        << first.value("_id").toStdString();
    // The visitor id sent is the one kept in the shared object, which is how it can outlive the
    // client.
    EXPECT_EQ(first.value("_id"), SharedObject::getLocal("QEL_SO")->value("visitorId").toString());
    EXPECT_EQ(receivedOf(server.requests()[2]).value("_id"), first.value("_id"));
    EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(first.value("rand")).hasMatch());
    EXPECT_TRUE(client->queue().empty());
    EXPECT_EQ(hitsOnDisk(), 0u);
}

TEST_F(AnalyticsClientTest, AKeyWithoutAnEntrySendsNothingAndSaysSo) {
    startClient();
    LogCapture log;
    open("nowhere", OPENED);
    open("", OPENED);
    // A page with an entry comes last to give the test something to wait for; a request for either
    // unknown key would show up next to it.
    open("about", OPENED);
    ASSERT_TRUE(delivered());
    EventPump::drain();
    EXPECT_EQ(actionsReceived(), QStringList{"2 / about"});
    EXPECT_TRUE(log.containsInOrder(
        {"analytics: no entry for the page key \"nowhere\" in data/qel-analytics.xml: nothing is sent",
         "analytics: no entry for the page key \"\" in data/qel-analytics.xml: nothing is sent"}))
        << log.lines().join('\n').toStdString();
}

// As shipped: a site without an address keeps analytics off, nothing waits on disk.
TEST_F(AnalyticsClientTest, WithoutACollectorsAddressNothingIsSentOrQueued) {
    QFile tags(shippedTags());
    ASSERT_TRUE(tags.open(QIODevice::ReadOnly));
    QByteArray text = tags.readAll();
    tags.close();
    // Only the address is emptied. The site, its id and its pages stay, so the missing address
    // alone must turn the sending off.
    text.replace(server.url("/doc/").toUtf8(), "");
    ASSERT_TRUE(tags.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tags.write(text);
    tags.close();
    startClient();
    LogCapture log;
    open("about", OPENED);
    // Nothing is ever queued here, so delivered() could not tell when the client is done; its log
    // line can.
    ASSERT_TRUE(EventPump::until([&] { return !log.lines().isEmpty(); }));
    EventPump::drain();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(hitsOnDisk(), 0u);
    EXPECT_EQ(log.lines(),
              QStringList{"analytics: data/qel-analytics.xml names no usable collector (analytics are "
                          "off): nothing is sent for \"about\""});
}

TEST_F(AnalyticsClientTest, ATagFileInTheDocumentsFolderWinsAndAMissingOneSendsNothing) {
    ResourceManager::getDebugPathFunction = [](const QString& name) {
        return Paths::documentsFile(name);
    };
    // Site 11 here against 3 in the installed file: the "idsite" received tells which of the two
    // was read.
    writeTags(documents.filePath("qel-analytics.xml"), 11, server);
    startClient();
    open("about", OPENED);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(receivedOf(server.requests()[0]).value("idsite"), "11");

    // Both copies go, so that neither folder can supply the tags for the second page.
    QFile::remove(documents.filePath("qel-analytics.xml"));
    QFile::remove(shippedTags());
    LogCapture log;
    open("about", OPENED);
    ASSERT_TRUE(EventPump::until([&] { return !log.lines().isEmpty(); }));
    EventPump::drain();
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_EQ(log.lines().size(), 1);
    // The reason in the brackets is left unchecked; only the text around it is compared.
    EXPECT_TRUE(log.lines()[0].startsWith("analytics: data/qel-analytics.xml cannot be read ("));
    EXPECT_TRUE(log.lines()[0].endsWith("): nothing is sent for \"about\""));
}

// Follows the waits between tries: the first failure is followed by 5 s, the second by 10 s. Each
// wait is tested from both sides, just before its end and at its end.
TEST_F(AnalyticsClientTest, WhileTheCollectorIsAwayHitsWaitThenArriveOnceInOrderWithTheirTimes) {
    server.stop();
    startClient();
    LogCapture log;
    open("intro", OPENED);
    open("about", OPENED.addSecs(60));
    open("help", OPENED.addSecs(120));
    ASSERT_TRUE(failedTries(log, 1));
    ASSERT_TRUE(queued(3));
    EXPECT_EQ(hitsOnDisk(), 3u);
    // Stops at 4.9 s of the 5 s wait; the 0.1 s added below completes it and brings the second
    // failure.
    driver.advance(AnalyticsClient::FIRST_RETRY_SECONDS - 0.1);
    EventPump::drain();
    EXPECT_EQ(log.lines().filter(QRegularExpression("^analytics: the collector is not reached")).size(), 1)
        << "no try before its time";
    driver.advance(0.1);
    ASSERT_TRUE(failedTries(log, 2));

    // The collector is back but the client is not told, so it has to sit out its 10 s: nothing at
    // 9.9 s, everything at 10 s.
    ASSERT_TRUE(server.start());
    driver.advance(2 * AnalyticsClient::FIRST_RETRY_SECONDS - 0.1);
    EventPump::drain();
    EXPECT_TRUE(server.requests().isEmpty()) << "the next try waits twice as long";
    driver.advance(0.1);
    ASSERT_TRUE(delivered());
    // Lets the longest wait pass, so that a retry left running would send a hit again and break
    // the lists below.
    driver.advance(AnalyticsClient::LONGEST_RETRY_SECONDS);
    EventPump::drain();
    EXPECT_EQ(actionsReceived(),
              QStringList({"2 / intro", "2 / about", QString::fromUtf8("4 / Aide à l'écran")}));
    // These are the times the pages were opened, one minute apart, not the time of the late
    // delivery.
    EXPECT_EQ(timesReceived(),
              QStringList({"2024-05-01 12:00:00", "2024-05-01 12:01:00", "2024-05-01 12:02:00"}));
    EXPECT_EQ(hitsOnDisk(), 0u);
    const QStringList tries =
        log.lines().filter(QRegularExpression("^analytics: the collector is not reached"));
    ASSERT_EQ(tries.size(), 2);
    // The number waiting is not compared here: the first try may fail before all three pages are
    // queued. By the second try it is known to be 3.
    EXPECT_TRUE(tries[0].contains("): next try in 5 s, ")) << tries[0].toStdString();
    EXPECT_TRUE(tries[1].endsWith("): next try in 10 s, 3 waiting")) << tries[1].toStdString();
}

// The driver is never advanced in this test, so a delivery can only come from the network signal,
// not from the retry wait running out.
TEST_F(AnalyticsClientTest, TheNetworkComingBackSendsAtOnce) {
    server.stop();
    startClient();
    LogCapture log;
    open("about", OPENED);
    ASSERT_TRUE(failedTries(log, 1));
    ASSERT_TRUE(server.start());
    network.dispatch(false);
    EventPump::drain();
    EXPECT_TRUE(server.requests().isEmpty()) << "lost is no reason to try";
    network.dispatch(true);
    ASSERT_TRUE(delivered()) << "without waiting for the clock";
    EXPECT_EQ(actionsReceived(), QStringList{"2 / about"});
}

// Tells two kinds of failure apart: after a 503 the hit stays queued and is tried again, after a
// 404 it is dropped for good.
TEST_F(AnalyticsClientTest, AServerErrorKeepsTheHitAndARefusalDropsIt) {
    startClient();
    LogCapture log;
    server.setStatus(503);
    open("intro", OPENED);
    ASSERT_TRUE(failedTries(log, 1));
    EXPECT_TRUE(log.lines()
                    .filter("not reached")
                    .first()
                    .startsWith("analytics: the collector is not reached (HTTP 503)"));
    server.setStatus(204);
    driver.advance(AnalyticsClient::FIRST_RETRY_SECONDS);
    ASSERT_TRUE(delivered());
    // The server lists the request it answered with 503 as well as the one it answered with 204;
    // the equal times show that the retry kept the original stamp.
    EXPECT_EQ(timesReceived(), QStringList({"2024-05-01 12:00:00", "2024-05-01 12:00:00"}))
        << "the same hit again";

    server.setStatus(404);
    open("about", OPENED.addSecs(30));
    // Met here by the drop: the refused hit leaves the queue although the collector did not take
    // it.
    ASSERT_TRUE(delivered());
    driver.advance(AnalyticsClient::LONGEST_RETRY_SECONDS);
    EventPump::drain();
    // One request answered 503, one 204 and one 404; a retry of the refused hit would make four.
    EXPECT_EQ(server.requests().size(), 3) << "a refused hit is not sent again";
    EXPECT_TRUE(log.contains(
        "analytics: the collector refused \"2 / about\" of 2024-05-01 12:00:30 (HTTP 404): it is dropped"));
    EXPECT_EQ(hitsOnDisk(), 0u);
}

TEST_F(AnalyticsClientTest, AnAnswerThatNeverComesIsGivenUpAndTriedAgain) {
    LocalHttpServer hanging(200, true);
    // Replaces the tags from SetUp before the client starts, so that the hits go to the server
    // that does not answer.
    writeTags(shippedTags(), 3, hanging);
    startClient();
    LogCapture log;
    open("about", OPENED);
    // The request must be out before the clock moves, or the timeout would have nothing to give
    // up.
    ASSERT_TRUE(EventPump::until([&] { return hanging.requests().size() == 1; }));
    driver.advance(AnalyticsClient::ANSWER_TIMEOUT_SECONDS);
    ASSERT_TRUE(failedTries(log, 1));
    EXPECT_EQ(client->queue().hits().size(), 1u);
    driver.advance(AnalyticsClient::FIRST_RETRY_SECONDS);
    // Waits for the second request only: with no answer to come, the queue would not empty and
    // delivered() would not hold.
    EXPECT_TRUE(EventPump::until([&] { return hanging.requests().size() == 2; }));
}

TEST_F(AnalyticsClientTest, NoHitIsLostAcrossARestart) {
    server.stop();
    startClient();
    const QString visitor = client->visitorId();
    LogCapture log;
    open("intro", OPENED);
    open("about", OPENED.addSecs(60));
    ASSERT_TRUE(failedTries(log, 1));
    ASSERT_TRUE(queued(2));
    // Ends the first run before the file is read, so the count below is what the next run will
    // find.
    client.reset();
    EXPECT_EQ(hitsOnDisk(), 2u);

    ASSERT_TRUE(server.start());
    // An hour later, which is still below the age limit; the "cdt" values must show the opening
    // times and not this one.
    now = OPENED.addSecs(3600);
    startClient();
    EXPECT_EQ(client->visitorId(), visitor);
    ASSERT_TRUE(delivered()) << "sent from the start, with no new page opened";
    EventPump::drain();
    EXPECT_EQ(actionsReceived(), QStringList({"2 / intro", "2 / about"}));
    EXPECT_EQ(timesReceived(), QStringList({"2024-05-01 12:00:00", "2024-05-01 12:01:00"}));
    EXPECT_EQ(receivedOf(server.requests()[1]).value("_id"), visitor);
    EXPECT_EQ(hitsOnDisk(), 0u);
}

// Starts from a full queue on disk, so that a single new page is enough to push the oldest hit
// out.
TEST_F(AnalyticsClientTest, AFullQueueDropsItsOldestWithALogLine) {
    std::deque<AnalyticsHitVO> stored;
    // One hit per second from an hour before OPENED: "old 0" is of 11:00:00 and "old 999" of
    // 11:16:39. All are far younger than a day, so age cannot be what drops one.
    for (std::size_t i = 0; i < AnalyticsQueue::MAX_HITS; ++i)
        stored.push_back({server.url("/doc/matomo.php"), 3, "2 / old " + QString::number(i),
                          server.url("/doc/old"), OPENED.addSecs(qint64(i) - 3600)});
    QFile file(queueFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written before the client is made, which finds the hits as if an earlier run had left them.
    file.write(AnalyticsQueue::write(stored));
    file.close();
    server.stop();
    LogCapture log;
    startClient();
    ASSERT_TRUE(failedTries(log, 1));
    open("about", OPENED);
    ASSERT_TRUE(EventPump::until([&] { return client->queue().hits().back().actionName == "2 / about"; }));
    EXPECT_TRUE(log.contains("analytics: the queue is full (1000 hits): the oldest, \"2 / old 0\" of "
                             "2024-05-01 11:00:00, is dropped"))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(client->queue().hits().size(), AnalyticsQueue::MAX_HITS);
    // Read afresh from the file, to show that the drop and the new hit were saved and not only
    // changed in memory.
    const AnalyticsQueue onDisk(queueFile());
    ASSERT_EQ(onDisk.hits().size(), AnalyticsQueue::MAX_HITS);
    EXPECT_EQ(onDisk.front().actionName, "2 / old 1");
    EXPECT_EQ(onDisk.hits().back().actionName, "2 / about");

    ASSERT_TRUE(server.start());
    network.dispatch(true);
    // One request is enough to see which hit is now the oldest; the other 999 need not be waited
    // for.
    ASSERT_TRUE(arrived(1));
    EXPECT_EQ(actionsReceived().first(), "2 / old 1");
}

TEST_F(AnalyticsClientTest, AHitADayOldIsDroppedWithALogLineInsteadOfSent) {
    server.stop();
    startClient();
    LogCapture log;
    open("intro", OPENED);
    ASSERT_TRUE(failedTries(log, 1));
    // Opening "about" moves the clock to exactly one day after "intro", so this also tests the
    // limit itself: a hit aged MAX_AGE_SECONDS is already too old.
    open("about", OPENED.addSecs(AnalyticsQueue::MAX_AGE_SECONDS));
    // Both still wait here: opening a page does not drop the outdated hit, the next try does.
    ASSERT_TRUE(queued(2));
    ASSERT_TRUE(server.start());
    driver.advance(AnalyticsClient::FIRST_RETRY_SECONDS);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(actionsReceived(), QStringList{"2 / about"});
    EXPECT_TRUE(
        log.contains("analytics: \"2 / intro\" of 2024-05-01 12:00:00 is dropped: 24 hours old, too late "
                     "for the collector"));

    // And one a day old when the player starts again.
    std::deque<AnalyticsHitVO> stale{
        {server.url("/doc/matomo.php"), 3, "2 / help", server.url("/doc/help"), OPENED}};
    // The old client must be gone before the file is replaced, so that it cannot write its own
    // queue over the stale hit.
    client.reset();
    QFile file(queueFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(AnalyticsQueue::write(stale));
    file.close();
    log.clear();
    now = OPENED.addDays(1);
    startClient();
    // Checked without pumping events: the outdated hit must be gone, in memory and on disk, as
    // soon as the client is built.
    EXPECT_TRUE(client->queue().empty());
    EXPECT_EQ(hitsOnDisk(), 0u);
    EXPECT_EQ(log.lines(),
              QStringList{"analytics: \"2 / help\" of 2024-05-01 12:00:00 is dropped: 24 hours old, "
                          "too late for the collector"});
    EventPump::drain();
    // Still only "about" from the first half; the stale hit was not sent.
    EXPECT_EQ(server.requests().size(), 1);
}

// The tag file may be large: it is read once, and again only when it has changed, as
// its size or its modification time tells. Each reading says the file's problems once:
// here, a page without key.
TEST_F(AnalyticsClientTest, TheTagFileIsReadOnceAndAgainOnlyWhenItHasChanged) {
    // Adds a page without key, so that each reading leaves a log line to count, and sets the
    // modification time by hand, so that the test decides whether it differs.
    const auto rewrite = [this](int siteId, const QDateTime& modified) {
        writeTags(shippedTags(), siteId, server);
        QFile tags(shippedTags());
        ASSERT_TRUE(tags.open(QIODevice::ReadWrite));
        const QByteArray text = tags.readAll().replace("</site>", "<page name=\"nameless\"/></site>");
        ASSERT_TRUE(tags.resize(0));
        tags.write(text);
        ASSERT_TRUE(tags.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QDateTime modified = QFileInfo(shippedTags()).lastModified().addSecs(-60);
    rewrite(3, modified);
    LogCapture log;
    const auto readings = [&log] {
        return log.lines()
            .filter(QRegularExpression("^data/qel-analytics.xml:\\d+: a <page> without key"))
            .size();
    };
    // Tells which version of the file the last hit was built from.
    const auto lastSiteId = [this] {
        return receivedOf(server.requests().last()).value("idsite");
    };
    startClient();
    // The first two pages are opened with no wait between them, so the second can ask while the
    // file is being read; "help" comes once it is known. One reading must serve all three.
    open("intro", OPENED);
    open("about", OPENED);
    ASSERT_TRUE(delivered());
    open("help", OPENED);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(readings(), 1) << "for the page views asked for while it was read, and those after";

    struct Change {
        const char* what;
        bool rewritten;
        int siteId;
        QDateTime modified;
        // The total since the log was opened, not the number this change adds.
        int readings;
    };
    const QDateTime later = modified.addSecs(10);
    // Each row changes one thing. Id 3 to 4 keeps the length, so only the time differs; 4 to 12
    // adds a byte under the same time, so only the size differs; the last row leaves the file
    // alone and the total stays at 3.
    const Change changes[] = {
        {"the same size, written later", true, 4, later, 2},
        {"another size, the time put back", true, 12, later, 3},
        {"nothing", false, 12, later, 3},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (change.rewritten)
            rewrite(change.siteId, change.modified);
        open("about", OPENED);
        ASSERT_TRUE(delivered());
        // The new id shows that the changed content was used for this very hit, and not just read.
        EXPECT_EQ(lastSiteId(), QString::number(change.siteId));
        EXPECT_EQ(readings(), change.readings);
    }
}
} // namespace
