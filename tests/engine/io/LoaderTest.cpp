/*
 * Tests that a load runs its parse step on a worker thread and hands the result to a completion on
 * the main thread, for a file that can be read and for paths that cannot. The fixture points
 * relative paths at the test folder. Its helper starts one load, waits for it and returns what the
 * parse saw, which the tests then check.
 */
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {
// What a parse saw, reported back to the main thread.
struct Seen {
    bool ok = false;
    QString path;
    // Starts at -1 so that a size never filled in differs from the 0 of an empty result.
    qsizetype size = -1;
    bool onWorker = false;
    bool failedWithReason = false;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR "/fixtures")); }
    void TearDown() override { Paths::setInstallDir({}); }

    // Loads `path` with loadParsed and waits for its completion.
    std::optional<Seen> loadAndWait(const QString& path) {
        // The completion writes to these two locals by reference, so it has to run before this
        // function returns; waitForAll() holds the function here until it has.
        std::optional<Seen> delivered;
        bool doneOnMain = false;
        Loader::loadParsed<Seen>(
            path,
            [](const LoadResult& result) {
                return Seen{result.ok, result.path, result.data.size(),
                            QThread::currentThread() != QCoreApplication::instance()->thread(),
                            !result.ok && !result.error.isEmpty()};
            },
            [&](Seen seen) {
                doneOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
                delivered = seen;
            });
        EXPECT_FALSE(delivered) << "never inside the call";
        EXPECT_TRUE(Loader::waitForAll());
        EXPECT_TRUE(doneOnMain);
        return delivered;
    }
};

TEST_F(LoaderTest, AParsedFileIsReadAndParsedOnAWorkerAndDeliveredOnTheMainThread) {
    // QFile knows nothing of the install folder, so it needs the full path, while the load below
    // takes the name relative to that folder.
    QFile file(QStringLiteral(QEL_TEST_DIR "/fixtures/red_4x3.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<Seen> seen = loadAndWait("red_4x3.png");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->ok);
    EXPECT_EQ(seen->path, "red_4x3.png");
    EXPECT_EQ(seen->size, file.size());
    EXPECT_TRUE(seen->onWorker);
    EXPECT_EQ(Loader::pending(), 0);
}

TEST_F(LoaderTest, AMissingOrEmptyPathStillReachesTheParseAndTheCompletion) {
    for (const QString& path : {QStringLiteral("no_such_file.xml"), QString()}) {
        const std::optional<Seen> seen = loadAndWait(path);
        ASSERT_TRUE(seen) << path.toStdString();
        EXPECT_FALSE(seen->ok);
        EXPECT_TRUE(seen->failedWithReason);
        EXPECT_EQ(seen->path, path);
        EXPECT_EQ(Loader::pending(), 0);
    }
}
} // namespace
