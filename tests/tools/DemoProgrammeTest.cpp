// The shipped data files are written from the documentary's programme: writing them again
// must give the committed files byte for byte, so no hand edit drifts from the script the
// media are spoken from.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(DemoProgrammeTest, WritesTheCommittedDataFilesAgain) {
    QTemporaryDir dir;
    QProcess process;
    process.start("python3", {"-B", QStringLiteral(QEL_SOURCE_DIR "/scripts/demo/make_data.py"), dir.path(),
                              QStringLiteral(QEL_BIN_DIR)});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    int files = 0;
    QDirIterator written(dir.filePath("data"), QDir::Files, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = written.next();
        const QString relative = QDir(dir.path()).relativeFilePath(path);
        SCOPED_TRACE(relative.toStdString());
        EXPECT_EQ(contentOf(path), contentOf(QStringLiteral(QEL_SOURCE_DIR "/") + relative));
        ++files;
    }
    // Options, two content files, the analytics tags, 18 cue-point files and 18 subtitle files.
    EXPECT_EQ(files, 40);
}

} // namespace
