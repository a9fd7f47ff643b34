/*
 * Checks that AtomicFile::replace either puts the whole new content in place or leaves the old
 * file untouched, with one line in the log that says why. Each test works in a temporary folder of
 * its own, provokes a result, then looks at three things: the content, the names left in the
 * folder and the captured log.
 */
#include "engine/io/AtomicFile.h"

#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct AtomicFileTest : ::testing::Test {
    QTemporaryDir folder;
    QString file() const { return folder.filePath("record.ini"); }
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeMakingItsFolderAndLeavesNothingBeside) {
    const QString nested = folder.filePath("a/b/record.ini");
    EXPECT_TRUE(AtomicFile::replace(nested, "first", "the record"));
    // The first call had to make a/b and the file; this one meets a file that is already there,
    // with shorter content.
    EXPECT_TRUE(AtomicFile::replace(nested, "second, longer", "the record"));
    EXPECT_EQ(FileContents::of(nested), "second, longer");
    // Hidden files are listed as well, so that a temporary file with a leading dot would show up.
    EXPECT_EQ(QDir(folder.filePath("a/b")).entryList(QDir::Files | QDir::Hidden), QStringList{"record.ini"});
}

// A write cut short part way (a disk that fills, a size limit) or refused outright:
// the file before is whole, no temporary file is left, the log names file and reason.
TEST_F(AtomicFileTest, AWriteThatFailsLeavesTheFileBeforeWholeAndSaysWhy) {
    const QByteArray before = "[General]\nvisitorId=0123456789abcdef\nmuted=false\n";
    const QByteArray after = "[General]\nvisitorId=0123456789abcdef\nmuted=true\nvolume=0.4\n";
    // Cut after 10 bytes, then refused; refused at the first byte.
    for (const qint64 limit : {10, 0}) {
        SCOPED_TRACE(limit);
        // Written anew on each pass and before the limit applies, so both passes start from the
        // same whole file.
        ASSERT_TRUE(FileContents::write(file(), before));
        LogCapture log;
        {
            // The limit holds only inside these braces. It must be gone before the checks, so that
            // nothing but the replacement is cut.
            const FileSizeLimit limited(limit);
            EXPECT_FALSE(AtomicFile::replace(file(), after, "the record"));
        }
        EXPECT_EQ(FileContents::of(file()), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"record.ini"})
            << "no temporary file stays";
        EXPECT_EQ(log.lines(), QStringList{"Error: the record " + file() + " cannot be written (" +
                                           FileSizeLimit::reason() + "): the file keeps what it held"});
    }
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeIsSaid) {
    // A plain file cannot have children, so the folder "plain" needed for the path cannot be made.
    // That file must also come through unchanged, which the last check sees to.
    ASSERT_TRUE(FileContents::write(folder.filePath("plain"), "a file where a folder would be"));
    const QString path = folder.filePath("plain/record.ini");
    LogCapture log;
    EXPECT_FALSE(AtomicFile::replace(path, "x", "the analytics queue"));
    EXPECT_EQ(log.lines(), QStringList{"Error: the analytics queue " + path +
                                       " cannot be written (its folder cannot be made): the file keeps what "
                                       "it held"});
    EXPECT_EQ(FileContents::of(folder.filePath("plain")), "a file where a folder would be");
}
} // namespace
