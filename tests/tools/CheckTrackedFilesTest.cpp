// scripts/check-tracked-files, run on a small repository of its own: what a run changes in
// tracked files is named, what was already edited before the snapshot or is not tracked is not.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test builds a throwaway git repository with one commit, then runs the script twice as a
// separate process: snapshot records the state, and compare answers with its exit code and its
// error output. Result carries those two back to the test. The order inside a test matters,
// because an edit made before the snapshot belongs to the accepted state and only what happens
// after it can make compare fail.
struct Result {
    int exitCode;
    QString errors;
};

class CheckTrackedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(repo.isValid());
        ASSERT_TRUE(QDir(repo.path()).mkpath("scripts"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QEL_SOURCE_DIR "/scripts/check-tracked-files"), script()));
        write("a.txt", "alpha\n");
        write("b.txt", "beta\n");
        ASSERT_EQ(git({"init", "-q"}), 0);
        ASSERT_EQ(git({"add", "."}), 0);
        // The identity is given on the command line, so the commit works on a machine where git
        // has no user configured.
        ASSERT_EQ(
            git({"-c", "user.name=qel", "-c", "user.email=qel@example.org", "commit", "-q", "-m", "start"}),
            0);
    }

    QString script() const { return repo.filePath("scripts/check-tracked-files"); }
    // Lies in a second temporary folder, so the snapshot does not turn up as a file of the
    // repository it describes.
    QString snapshot() const { return state.filePath("state"); }

    void write(const QString& name, const QByteArray& text) {
        QFile file(repo.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    Result run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(repo.path());
        process.start(program, arguments);
        // Also false when the program cannot be started, so a missing python3 or git gives -1 too,
        // which matches none of the exit codes the tests expect.
        if (!process.waitForFinished(30000))
            return {-1, "timed out"};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

    int git(const QStringList& arguments) { return run("git", arguments).exitCode; }
    // -B keeps Python from writing bytecode files while it runs the script.
    Result check(const QString& action) { return run("python3", {"-B", script(), action, snapshot()}); }

    QTemporaryDir repo;
    QTemporaryDir state;
};

TEST_F(CheckTrackedFilesTest, PassesSilentlyWhenOnlyEarlierEditsAndUntrackedFilesDiffer) {
    write("a.txt", "alpha, edited before the run\n");
    ASSERT_EQ(check("snapshot").exitCode, 0);
    write("output.txt", "made by the run\n");
    const Result result = check("compare");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, QString());
}

TEST_F(CheckTrackedFilesTest, NamesEachTrackedFileTheRunChanged) {
    write("a.txt", "alpha, edited before the run\n");
    ASSERT_EQ(check("snapshot").exitCode, 0);
    // Putting back the committed text is a change too: the edit made before the run is gone.
    ASSERT_EQ(git({"checkout", "-q", "a.txt"}), 0);
    write("b.txt", "beta, rewritten by the run\n");
    const Result result = check("compare");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains("a.txt")) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("b.txt")) << result.errors.toStdString();
    // The script itself is tracked and untouched.
    EXPECT_FALSE(result.errors.contains("scripts/check-tracked-files")) << result.errors.toStdString();
}

TEST_F(CheckTrackedFilesTest, PassesAgainOnceTheChangeIsUndone) {
    ASSERT_EQ(check("snapshot").exitCode, 0);
    ASSERT_TRUE(QFile::remove(repo.filePath("b.txt")));
    const Result changed = check("compare");
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(changed.errors.contains("b.txt (deleted)")) << changed.errors.toStdString();
    // The same bytes as the committed text: compare has to go by content, not by the file having
    // been removed and written anew.
    write("b.txt", "beta\n");
    EXPECT_EQ(check("compare").exitCode, 0);
}

} // namespace
