// Each makers' tool says who it is and how to call it, and turns away a command line it
// does not understand with its usage on standard error.
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Runs the built qel-inspect and qel-wavegen as separate processes, one command line at a time,
// and compares exit code, standard output and standard error with a table row. Version and help
// exit with 0 and write to standard output alone; a command line that is not understood exits with
// 2 and writes to standard error alone. Both programs must already stand in QEL_BIN_DIR.
struct CommandLineCase {
    QString tool;
    QStringList arguments;
    int exitCode;
    // What standard output and standard error begin with; "" for nothing at all.
    QString outputStart;
    QString errorStart;
};

// The line end is part of the match, since a bare prefix would also accept a longer version: with
// 1.2 expected, 1.2.1 would pass.
const QString VERSION_LINE_END = QStringLiteral(" " QEL_VERSION "\n");

TEST(ToolCommandLineTest, AnswersVersionHelpAndCommandLinesItDoesNotUnderstand) {
    const std::vector<CommandLineCase> cases = {
        {"qel-inspect", {"--version"}, 0, "qel-inspect" + VERSION_LINE_END, ""},
        {"qel-inspect", {"--help"}, 0, "usage:\n  qel-inspect options", ""},
        {"qel-inspect", {"--frobnicate"}, 2, "", "usage:\n  qel-inspect options"},
        {"qel-inspect", {"frobnicate", "x"}, 2, "", "usage:\n  qel-inspect options"},
        {"qel-inspect", {"content", "x.xml", "--frobnicate"}, 2, "", "usage:\n  qel-inspect options"},
        {"qel-inspect", {"cuepoints"}, 2, "", "usage:\n  qel-inspect options"},
        {"qel-inspect", {"check"}, 2, "", "usage:\n  qel-inspect options"},
        {"qel-wavegen", {"--version"}, 0, "qel-wavegen" + VERSION_LINE_END, ""},
        {"qel-wavegen", {"--help"}, 0, "usage:\n  qel-wavegen wave", ""},
        {"qel-wavegen", {"--frobnicate"}, 2, "", "usage:\n  qel-wavegen wave"},
        {"qel-wavegen", {"wave", "film.mp3"}, 2, "", "usage:\n  qel-wavegen wave"},
    };
    for (const CommandLineCase& expected : cases) {
        SCOPED_TRACE((expected.tool + ' ' + expected.arguments.join(' ')).toStdString());
        QProcess tool;
        tool.start(QStringLiteral(QEL_BIN_DIR "/") + expected.tool, expected.arguments);
        // False both when the program cannot be started and when it still runs after 30 seconds;
        // the ASSERT then ends the test, so later rows are not tried.
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), expected.exitCode);
        const QString output = QString::fromUtf8(tool.readAllStandardOutput());
        const QString error = QString::fromUtf8(tool.readAllStandardError());
        // Every text starts with an empty one, so silence needs a check of its own.
        EXPECT_TRUE(expected.outputStart.isEmpty() ? output.isEmpty()
                                                   : output.startsWith(expected.outputStart))
            << output.toStdString();
        EXPECT_TRUE(expected.errorStart.isEmpty() ? error.isEmpty() : error.startsWith(expected.errorStart))
            << error.toStdString();
    }
}

} // namespace
