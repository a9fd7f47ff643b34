// The makers' guide, followed as a maker would: its command blocks run in their order in an
// empty folder, with the built programs on the PATH, and the documentary they make is checked
// by them and played headless to its end.
#include "GuideCommands.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MakersGuideTest, ItsCommandsMakeADocumentaryThatChecksCleanAndPlaysToItsEnd) {
    QTemporaryDir folder;
    const QString script = GuideCommands::scriptOf("making-a-documentary.md");
    ASSERT_TRUE(script.contains("qel-inspect check mydoc")) << "the guide checks what it made";
    const GuideCommands::Run made = GuideCommands::run("bash", {"-c", script}, folder);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString() << made.errors.toStdString();
    EXPECT_EQ(made.output, "") << "qel-inspect check found problems";

    QFile events(folder.filePath("events.txt"));
    ASSERT_TRUE(events.open(QIODevice::WriteOnly));
    events.write("22 quit\n");
    events.close();
    // The film of two voices lasts 12 s, the sound 6: the run outlasts both.
    const GuideCommands::Run played =
        GuideCommands::run(QString(QEL_BIN_DIR) + "/qel",
                           {"--documentary", "mydoc", "--start", "window", "--language", "en", "--verbose",
                            "--events", "events.txt"},
                           folder);
    ASSERT_EQ(played.exitCode, 0) << played.errors.toStdString();
    const QStringList log = played.errors.split('\n');
    const auto at = [&log](const QString& line) {
        return log.indexOf(line);
    };
    const int duo = at("qel: Showing section duo");
    const int night = at("qel: Showing section night");
    ASSERT_GE(duo, 0) << played.errors.toStdString();
    ASSERT_GT(night, duo);
    EXPECT_GT(log.lastIndexOf("qel: current section ended"), night) << "the sound section ended too";
    EXPECT_TRUE(log.filter(QRegularExpression("^qel: Error: ")).isEmpty()) << played.errors.toStdString();
}
