/*
 * Checks the settings record kept in an INI file: what it holds in memory, when it writes, and
 * what becomes of the file when a write fails or the content cannot be used. The fixture points
 * the settings folder of the process at a temporary one, and tests reopen the record to see what
 * really reached the disk. Failures are provoked with a file size limit, an oversized file, a
 * folder in the file's place and a small file system filled up.
 */
#include "engine/io/SharedObject.h"

#include "engine/io/Paths.h"

#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
const QString VISITOR = QStringLiteral("0123456789abcdef");

// Which file a path names, and when it was last written: a file replaced is another one.
std::pair<ino_t, long long> identityOf(const QString& path) {
    struct stat status {};
    stat(path.toLocal8Bit().constData(), &status);
    // The time is counted in nanoseconds, so 2 s and 5 ns give 2000000005. The inode is compared
    // too, as two writes close together could bear the same time.
    return {status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

// Paths keeps the settings folder for the whole process, so TearDown clears it for the tests that
// follow.
struct SharedObjectTest : ::testing::Test {
    void SetUp() override { useFolder(folder.path()); }
    void TearDown() override { Paths::setSettingsDir({}); }
    // Must be called before getLocal, which looks for the record in the folder set at that time.
    // `file` is kept in step, so the checks read the same file that the record writes.
    void useFolder(const QString& path) {
        Paths::setSettingsDir(path);
        file = QDir(path).filePath("QEL_SO.ini");
    }
    // The record as the next run reads it.
    static std::shared_ptr<SharedObject> nextRun(std::shared_ptr<SharedObject>& record) {
        // Taken by reference so that the caller's own pointer is let go before the name is asked
        // for again. With the old record still held, the test could not tell a fresh reading from
        // what was left in memory.
        record.reset();
        return SharedObject::getLocal("QEL_SO");
    }
    QString failure(const QString& reason) const {
        return "Error: the record " + file + " cannot be written (" + reason +
               "): the file keeps what it held";
    }

    QTemporaryDir folder;
    QString file;
};

TEST_F(SharedObjectTest, AWriteThatFailsLeavesTheFileWholeSaysSoAndTheNextWriteTakesEverything) {
    auto record = SharedObject::getLocal("QEL_SO");
    record->setValue("visitorId", VISITOR);
    record->setValue("muted", false);
    // Taken after two good writes; the failed one must leave exactly these bytes.
    const QByteArray before = FileContents::of(file);
    LogCapture log;
    {
        // The new content is far longer than 10 bytes, so the write is bound to fail. The limit
        // ends with the block, which lets the later write succeed.
        const FileSizeLimit cut(10);
        record->setValue("muted", true);
    }
    EXPECT_EQ(FileContents::of(file), before);
    EXPECT_EQ(log.lines(), QStringList{failure(FileSizeLimit::reason())})
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(record->value("muted").toString(), "true") << "the run goes on with it";

    // Only the volume is set here, yet the file must also receive the "muted" that failed before:
    // a write takes in the whole record, not just the latest change.
    record->setValue("volume", 0.4);
    record = nextRun(record);
    EXPECT_EQ(record->value("visitorId").toString(), VISITOR);
    EXPECT_EQ(record->value("muted").toString(), "true");
    EXPECT_EQ(record->value("volume").toDouble(), 0.4);
}

TEST_F(SharedObjectTest, AChangeThatLeavesTheRecordAsItWasWritesNothing) {
    auto record = SharedObject::getLocal("QEL_SO");
    record->setValue("visitorId", VISITOR);
    record->setValue("muted", true);
    record->setValue("language", 1);
    struct Case {
        const char* name;
        std::function<void(SharedObject&)> change;
        bool rewrites;
    };
    // The cases run in turn on one record, so the one that really changes it comes last. Values
    // compare as text, which makes true and "true" the same. In the third case the removal must
    // not reach the file by itself: writing it and then writing the language back would end in the
    // same text, but in a file with another identity.
    const Case cases[] = {
        {"the same value", [](SharedObject& r) { r.setValue("muted", true); }, false},
        {"the same text", [](SharedObject& r) { r.setValue("muted", "true"); }, false},
        {"a start: the language goes and comes back",
         [](SharedObject& r) {
             r.remove("language");
             r.setValue("language", 1);
         },
         false},
        {"a key that was not there goes", [](SharedObject& r) { r.remove("nothing"); }, false},
        {"another value", [](SharedObject& r) { r.setValue("muted", false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = identityOf(file);
        c.change(*record);
        EXPECT_EQ(identityOf(file) != before, c.rewrites);
    }
    // Reading the file again shows that the language, removed and set back, was not lost from it,
    // and that the last change did arrive.
    record = nextRun(record);
    EXPECT_EQ(record->value("language").toInt(), 1);
    EXPECT_EQ(record->value("muted").toString(), "false");
}

// A record of a few hundred bytes at most: one of megabytes held up every start and every
// write, and one that cannot be read would be lost with the next write.
TEST_F(SharedObjectTest, ARecordTooLargeOrUnreadableIsSaidKeptAsideAndStartsAfresh) {
    const QByteArray atTheLimit = "[General]\nvisitorId=" + VISITOR.toUtf8() + "\npad=";
    // The padding brings the total to MAX_BYTES + 1, or 65537 bytes, one over the limit. Cut by
    // one byte at the end of the test, the same content is exactly at the limit and must be read.
    const QByteArray tooLarge = atTheLimit + QByteArray(SharedObject::MAX_BYTES + 1 - atTheLimit.size(), 'x');
    struct Case {
        const char* name;
        std::function<void()> make;
        QString aside;
        QString why;
    };
    // The order matters: the second case finds the name ".too-large" taken by the first and must
    // go on to "-2" instead of overwriting it.
    const Case cases[] = {
        {"too large", [&] { ASSERT_TRUE(FileContents::write(file, tooLarge)); }, file + ".too-large",
         "is 65537 bytes, more than the 65536 of a record"},
        {"too large again", [&] { ASSERT_TRUE(FileContents::write(file, tooLarge)); }, file + ".too-large-2",
         "is 65537 bytes, more than the 65536 of a record"},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(file + "/inside")); }, file + ".unreadable",
         "cannot be read (file to open is a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        LogCapture log;
        auto record = SharedObject::getLocal("QEL_SO");
        EXPECT_EQ(log.lines(),
                  QStringList{"Error: the record " + file + " " + c.why + ": it is kept aside as " + c.aside +
                              " and the record starts afresh"})
            << log.lines().join('\n').toStdString();
        // Nothing of the oversized record may show through, although its first lines could have
        // been read.
        EXPECT_FALSE(record->has("visitorId"));
        record->setValue("muted", true);
        EXPECT_EQ(FileContents::of(file), "[General]\nmuted=true\n");
        // Clears the place for the next case. The folder of the third one could not be made where
        // a plain file stands.
        QFile::remove(file);
    }
    // What was put aside is complete, down to the folder inside the unreadable one, so nothing is
    // lost by starting afresh.
    EXPECT_EQ(FileContents::of(file + ".too-large"), tooLarge);
    EXPECT_EQ(FileContents::of(file + ".too-large-2"), tooLarge);
    EXPECT_TRUE(QFileInfo(file + ".unreadable/inside").isDir());

    ASSERT_TRUE(FileContents::write(file, tooLarge.left(SharedObject::MAX_BYTES)));
    EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("visitorId").toString(), VISITOR)
        << "at the limit, read";
}

// On a file system of its own, filled up: with no block free, and with one, which
// takes a short record whole but only part of a long one.
TEST_F(SharedObjectTest, OnAFullFileSystemMutingLeavesTheRecordWhole) {
    struct Case {
        qint64 blocksFree;
        qsizetype padding;
        bool written;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 6000, false}}) {
        SCOPED_TRACE(testing::Message() << c.blocksFree << " block(s) free, padding " << c.padding);
        const SmallFileSystem disk(256 * 1024);
        // Mounting may not be possible where the tests run; the test is then skipped with the
        // reason, not failed.
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNotMounted().toStdString()
                         << "; the write cut by a size limit stands for a full disk meanwhile";
        // Each pass has a new disk, so the settings folder has to follow it before the record is
        // opened.
        useFolder(disk.path());
        auto record = SharedObject::getLocal("QEL_SO");
        record->setValue("visitorId", VISITOR);
        record->setValue("padding", QString(c.padding, 'p'));
        record->setValue("muted", false);
        const QByteArray before = FileContents::of(file);
        // Filled only now, since the writes above need free room themselves.
        ASSERT_TRUE(disk.fillLeaving(c.blocksFree));
        LogCapture log;
        record->setValue("muted", true);
        EXPECT_EQ(log.lines(),
                  c.written ? QStringList() : QStringList{failure(SmallFileSystem::fullReason())})
            << log.lines().join('\n').toStdString();
        record = nextRun(record);
        EXPECT_EQ(record->value("visitorId").toString(), VISITOR);
        // After a failed write the next run still reads the old "false"; the new value was only in
        // memory.
        EXPECT_EQ(record->value("muted").toString(), c.written ? "true" : "false");
        if (!c.written) {
            EXPECT_EQ(FileContents::of(file), before);
        }
        // The filler takes up the disk and is expected; any third name would be a leftover
        // temporary file. QDir sorts without regard to case by default, which puts "filler" before
        // "QEL_SO.ini".
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"filler", "QEL_SO.ini"}));
        // The record is let go while the disk that holds its file is still there.
        record.reset();
    }
}
} // namespace
