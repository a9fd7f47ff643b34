// The makers' guide, followed as a maker would: its command blocks run in their order in an
// empty folder, with the built programs on the PATH, and the documentary they make is checked
// by them and played headless to its end.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString GUIDE = QStringLiteral(QEL_SOURCE_DIR "/docs/making-a-documentary.md");

// Every ```sh block of the guide, in its order, as one script that stops at a failing command.
QString commandsOf(const QString& guide) {
    QFile file(guide);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << guide.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    QString script = "set -euo pipefail\n";
    static const QRegularExpression block(QStringLiteral("```sh\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto match = block.globalMatch(text); match.hasNext();)
        script += match.next().captured(1);
    return script;
}

struct ProgramRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

ProgramRun run(const QString& program, const QStringList& arguments, const QTemporaryDir& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", QString(QEL_BIN_DIR) + ":" + environment.value("PATH"));
    environment.insert("QEL_SHARE", QEL_BIN_DIR);
    environment.insert("HOME", folder.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("XDG_DOCUMENTS_DIR");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

TEST(MakersGuideTest, ItsCommandsMakeADocumentaryThatChecksCleanAndPlaysToItsEnd) {
    QTemporaryDir folder;
    const QString script = commandsOf(GUIDE);
    ASSERT_TRUE(script.contains("qel-inspect check mydoc")) << "the guide checks what it made";
    const ProgramRun made = run("bash", {"-c", script}, folder);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString() << made.errors.toStdString();
    EXPECT_EQ(made.output, "") << "qel-inspect check found problems";

    QFile events(folder.filePath("events.txt"));
    ASSERT_TRUE(events.open(QIODevice::WriteOnly));
    events.write("22 quit\n");
    events.close();
    // The film of two voices lasts 12 s, the sound 6: the run outlasts both.
    const ProgramRun played = run(QString(QEL_BIN_DIR) + "/qel",
                                  {"--documentary", "mydoc", "--start", "window", "--language", "en",
                                   "--verbose", "--events", "events.txt"},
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
