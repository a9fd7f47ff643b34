/*
 * Checks a queue of hits kept in a JSON file: filling it, dropping stale hits, saving it and
 * reading it back. A queue loads its file when it is constructed and writes it on save, so the
 * tests build a second queue on the same path to see what reached the disk. Log lines are part of
 * the result, and a LogCapture is set up just before the step whose lines matter. Failed saves are
 * provoked by a size limit and by a small file system that is filled up.
 */
#include "analytics_data/AnalyticsQueue.h"

#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Handed to dropStale as the current time, so the age limits do not depend on the day the tests
// run.
const QDateTime NOW(QDate(2024, 5, 2), QTime(9, 30, 0), Qt::UTC);

AnalyticsHitVO hitAt(const QString& name, const QDateTime& time) {
    return {"https://stats.example.org/matomo.php", 7, "2 / " + name, "https://stats.example.org/" + name,
            time};
}

QStringList actionsOf(const std::deque<AnalyticsHitVO>& hits) {
    QStringList actions;
    for (const AnalyticsHitVO& hit : hits)
        actions << hit.actionName;
    return actions;
}

// The log line expected after a failed save. Only the path and the reason vary, so the size limit
// and the full disk are held to the same wording.
QString failureOf(const QString& file, const QString& reason) {
    return "Error: the analytics queue " + file + " cannot be written (" + reason +
           "): the file keeps what it held";
}

// Gives each test a temporary folder of its own, removed with the fixture. The queue subfolder
// does not exist at first, so a first save has to create it.
struct AnalyticsQueueTest : ::testing::Test {
    QString file() const { return folder.filePath("queue/analytics-queue.json"); }
    QTemporaryDir folder;
};

TEST_F(AnalyticsQueueTest, ASavedQueueReadsBackAsTheSameHitsInOrderAndLeavesNoTemporaryFile) {
    AnalyticsQueue queue(file());
    EXPECT_TRUE(queue.empty()) << "no file yet";
    queue.push(hitAt("intro", NOW.addSecs(-60)));
    queue.push(hitAt("about", NOW));
    queue.save();
    const AnalyticsQueue again(file());
    ASSERT_EQ(again.hits().size(), 2u);
    EXPECT_EQ(actionsOf(again.hits()), QStringList({"2 / intro", "2 / about"}));
    EXPECT_EQ(again.front().endpoint, "https://stats.example.org/matomo.php");
    EXPECT_EQ(again.front().siteId, 7);
    EXPECT_EQ(again.front().pageUrl, "https://stats.example.org/intro");
    EXPECT_EQ(again.front().time, NOW.addSecs(-60));
    EXPECT_EQ(QDir(folder.filePath("queue")).entryList(QDir::Files), QStringList{"analytics-queue.json"});
}

TEST_F(AnalyticsQueueTest, AFullQueueDropsItsOldestForANewHitWithALogLine) {
    AnalyticsQueue queue(file());
    // MAX_HITS is 1000, so these hits are named 0 to 999, and push returns false as long as
    // nothing has to go. The next push returns true: hit 0 is dropped and "2 / 1" moves to the
    // front.
    for (std::size_t i = 0; i < AnalyticsQueue::MAX_HITS; ++i)
        EXPECT_FALSE(queue.push(hitAt(QString::number(i), NOW)));
    LogCapture log;
    EXPECT_TRUE(queue.push(hitAt("new", NOW)));
    EXPECT_EQ(queue.hits().size(), AnalyticsQueue::MAX_HITS);
    EXPECT_EQ(queue.front().actionName, "2 / 1");
    EXPECT_EQ(queue.hits().back().actionName, "2 / new");
    EXPECT_EQ(log.lines(), QStringList{"analytics: the queue is full (1000 hits): the oldest, \"2 / 0\" of "
                                       "2024-05-02 09:30:00, is dropped"});
}

TEST_F(AnalyticsQueueTest, HitsADayOldOrADayAheadAreDroppedWithALogLineEach) {
    AnalyticsQueue queue(file());
    queue.push(hitAt("two days", NOW.addDays(-2)));
    // The limit itself counts as too old: at exactly 86400 seconds, 2024-05-01 09:30:00, a hit is
    // dropped, while one second younger it stays. Ahead of now, a hit one second short of a day is
    // still kept.
    queue.push(hitAt("almost a day", NOW.addSecs(-AnalyticsQueue::MAX_AGE_SECONDS + 1)));
    queue.push(hitAt("a day", NOW.addSecs(-AnalyticsQueue::MAX_AGE_SECONDS)));
    queue.push(hitAt("now", NOW));
    queue.push(hitAt("soon", NOW.addSecs(AnalyticsQueue::MAX_AGE_SECONDS - 1)));
    queue.push(hitAt("2099", QDateTime(QDate(2099, 1, 1), QTime(0, 0), Qt::UTC)));
    LogCapture log;
    // push took all six hits whatever their dates; the age check is made here, and the three that
    // remain keep their order.
    EXPECT_EQ(queue.dropStale(NOW), 3u);
    EXPECT_EQ(actionsOf(queue.hits()), QStringList({"2 / almost a day", "2 / now", "2 / soon"}));
    EXPECT_EQ(
        log.lines(),
        QStringList(
            {"analytics: \"2 / two days\" of 2024-04-30 09:30:00 is dropped: 24 hours old, too late "
             "for the collector",
             "analytics: \"2 / a day\" of 2024-05-01 09:30:00 is dropped: 24 hours old, too late for "
             "the collector",
             "analytics: \"2 / 2099\" of 2099-01-01 00:00:00 is dropped: dated a day or more ahead of now"}));
}

TEST_F(AnalyticsQueueTest, UnusableFilesStartEmptyAndUnusableEntriesAreLeftOut) {
    // A valid entry that the cases below spoil in one way. They copy it first because
    // QByteArray::replace changes the array it is called on.
    const QByteArray good =
        "{\"endpoint\":\"https://s.example.org/m.php\",\"siteId\":1,\"actionName\":\"2 / a\","
        "\"pageUrl\":\"https://s.example.org/a\",\"time\":\"2024-05-02 09:00:00\"}";
    struct Case {
        QByteArray text;
        std::size_t kept;
        QString problem;
    };
    const Case cases[] = {
        {"", 0, "q.json:1: the queue is not JSON (illegal value): it starts empty"},
        {"{\"hits\":[" + good + ",\n", 0,
         "q.json:2: the queue is not JSON (unterminated array): it starts empty"},
        {"[" + good + "]", 0, "q.json:1: the queue is not a JSON object: it starts empty"},
        {"{\"hits\":[" + good + "," + QByteArray(good).replace("https:", "ftp:") + "]}", 1,
         "q.json: hit 2 of the queue is not a hit: it is left out"},
        {"{\"hits\":[" + QByteArray(good).replace("\"siteId\":1", "\"siteId\":0") + "," + good + "]}", 1,
         "q.json: hit 1 of the queue is not a hit: it is left out"},
        {"{\"hits\":[" + QByteArray(good).replace("09:00:00", "9:00") + "]}", 0,
         "q.json: hit 1 of the queue is not a hit: it is left out"},
        {"{\"hits\":[" + good + ",17]}", 1, "q.json: hit 2 of the queue is not a hit: it is left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::vector<ReadProblemVO> problems;
        EXPECT_EQ(AnalyticsQueue::read(c.text, "q.json", &problems).size(), c.kept);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].describe(), c.problem);
    }
}

TEST_F(AnalyticsQueueTest, ALongerListKeepsItsNewestHits) {
    // Built by hand, since push would hold the list at 1000. write puts out all 1005 hits, and
    // read then leaves out the oldest five, 0 to 4, so that "2 / 5" comes first.
    std::deque<AnalyticsHitVO> hits;
    for (std::size_t i = 0; i < AnalyticsQueue::MAX_HITS + 5; ++i)
        hits.push_back(hitAt(QString::number(i), NOW));
    std::vector<ReadProblemVO> problems;
    const auto read = AnalyticsQueue::read(AnalyticsQueue::write(hits), "q.json", &problems);
    ASSERT_EQ(read.size(), AnalyticsQueue::MAX_HITS);
    EXPECT_EQ(read.front().actionName, "2 / 5");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "5 of the queue's oldest hits are left out: it keeps 1000");
}

TEST_F(AnalyticsQueueTest, AFileThatCannotBeReadIsLoggedAndTheQueueStartsEmpty) {
    // Makes a folder where the file should be, so the path exists but cannot be read as a file.
    QDir().mkpath(file());
    LogCapture log;
    const AnalyticsQueue queue(file());
    EXPECT_TRUE(queue.empty());
    // Only the start of the line is compared, as the reason in the brackets is not fixed here.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("analytics: the queue " + file() + " cannot be read ("))
        << log.lines()[0].toStdString();
}

TEST_F(AnalyticsQueueTest, AWriteThatFailsLeavesTheFileWholeSaysSoAndKeepsTheHitsForTheNextSave) {
    AnalyticsQueue queue(file());
    queue.push(hitAt("intro", NOW));
    queue.push(hitAt("about", NOW));
    queue.save();
    const QByteArray before = FileContents::of(file());
    queue.push(hitAt("help", NOW));
    LogCapture log;
    {
        // The limit lasts until the closing brace, so it stops this save but not the one at the
        // end of the test.
        const FileSizeLimit cut(10);
        queue.save();
    }
    EXPECT_EQ(FileContents::of(file()), before);
    EXPECT_EQ(log.lines(), QStringList{failureOf(file(), FileSizeLimit::reason())})
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(queue.hits().size(), 3u);
    // Hidden files are listed too, so that a temporary file left behind under a name with a
    // leading dot would also be noticed.
    EXPECT_EQ(QDir(folder.filePath("queue")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"analytics-queue.json"});
    // The failed save did not empty the queue, so this one writes all three hits without their
    // being pushed again.
    queue.save();
    EXPECT_EQ(actionsOf(AnalyticsQueue(file()).hits()), QStringList({"2 / intro", "2 / about", "2 / help"}));
}

// On a file system of its own, filled up: with no block free, and with one, which
// takes a short queue whole but only part of a long one.
TEST_F(AnalyticsQueueTest, OnAFullFileSystemTheFileStaysWhole) {
    struct Case {
        qint64 blocksFree;
        int hitsBefore;
        bool written;
    };
    // One more hit is pushed before the save under test, so the sizes written are 3, 3 and 101
    // hits.
    for (const Case& c : {Case{0, 2, false}, Case{1, 2, true}, Case{1, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.blocksFree << " block(s) free, " << c.hitsBefore << " hits");
        // Made anew for each case, so the space filled up in one does not carry over to the next.
        const SmallFileSystem disk(256 * 1024);
        // GTEST_SKIP leaves the whole test, not just this turn of the loop.
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNotMounted().toStdString()
                         << "; the write cut by a size limit stands for a full disk meanwhile";
        const QString onDisk = disk.filePath("analytics-queue.json");
        AnalyticsQueue queue(onDisk);
        for (int i = 0; i < c.hitsBefore; ++i)
            queue.push(hitAt(QString::number(i), NOW));
        // Saved while there is still room, so that a complete file exists for the later save to
        // replace or leave alone.
        queue.save();
        const QByteArray before = FileContents::of(onDisk);
        ASSERT_TRUE(disk.fillLeaving(c.blocksFree));
        queue.push(hitAt("new", NOW));
        LogCapture log;
        queue.save();
        EXPECT_EQ(log.lines(),
                  c.written ? QStringList() : QStringList{failureOf(onDisk, SmallFileSystem::fullReason())})
            << log.lines().join('\n').toStdString();
        // Read from the disk because the queue in memory holds the new hit either way. With two
        // hits before, the file gives 3 after a save that worked and 2 after one that failed.
        const AnalyticsQueue nextRun(onDisk);
        EXPECT_EQ(nextRun.hits().size(), std::size_t(c.hitsBefore + (c.written ? 1 : 0)));
        if (!c.written) {
            EXPECT_EQ(FileContents::of(onDisk), before);
        }
    }
}
} // namespace
