// scripts/check-includes on small trees of its own, and on the real one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The script's exit code and what it wrote to standard error. A code of -1 means that it gave no
// exit code of its own; no test expects that value, so such a run always fails.
struct Result {
    int exitCode;
    QString errors;
};

Result checkIncludes(const QString& root) {
    QProcess process;
    process.start(QStringLiteral(QEL_SOURCE_DIR "/scripts/check-includes"), {root});
    // Waits for at most 60 seconds. A script that cannot be started also ends up here.
    if (!process.waitForFinished(60000))
        return {-1, "timed out"};
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Three layers, the middle one a sub-folder of the top one, and one file per folder.
const char* const LAYERS = "# lowest first\nlow   low\nrecords top/data\ntop   top\n";

// Creates the folders on the way and replaces a file already there. The file is closed on return,
// before the script is started on the tree.
void write(const QTemporaryDir& tree, const QString& name, const QByteArray& text) {
    ASSERT_TRUE(QDir(tree.path()).mkpath(QFileInfo(tree.filePath(name)).path()));
    QFile file(tree.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(IncludeCheckTest, AnIncludeUpTheOrderFailsNamingFileAndLine) {
    struct Case {
        QString file;
        QByteArray include; // with its quotes or brackets
        QString fault;      // empty: the tree passes
    };
    // The first four includes go down the order or come from tools/ and bench/, and pass. In the
    // others a lower layer includes a higher one. src/top/data/Record.cpp must count as top/data,
    // the deeper folder, and not as top, or its include of top/View.h would pass.
    const Case cases[] = {
        {"src/top/View.cpp", "\"top/data/Record.h\"", ""},
        {"src/top/data/Record.cpp", "\"low/Low.h\"", ""},
        {"tools/maker/Tool.cpp", "\"top/View.h\"", ""},
        {"bench/speed/Bench.cpp", "<top/data/Record.h>", ""},
        {"src/low/Low.cpp", "\"top/View.h\"", "src/low/Low.cpp:3: includes top/View.h, from layer top"},
        {"src/top/data/Record.cpp", "<top/View.h>",
         "src/top/data/Record.cpp:3: includes top/View.h, from layer top"},
        {"src/low/Low.h", "\"top/data/Record.h\"",
         "src/low/Low.h:3: includes top/data/Record.h, from layer top/data"},
    };
    for (const Case& c : cases) {
        QTemporaryDir tree;
        write(tree, "src/layers.txt", LAYERS);
        for (const char* header : {"src/low/Low.h", "src/top/data/Record.h", "src/top/View.h"})
            write(tree, header, "#pragma once\n");
        write(tree, c.file, "#pragma once\n\n#include " + c.include + "\n#include <vector>\n");
        const Result result = checkIncludes(tree.path());
        const std::string label = c.file.toStdString();
        EXPECT_EQ(result.exitCode, c.fault.isEmpty() ? 0 : 1) << label << result.errors.toStdString();
        if (!c.fault.isEmpty()) {
            EXPECT_TRUE(result.errors.contains(c.fault)) << label << result.errors.toStdString();
        }
    }
}

// Each record layer of the real list in its own folder under src/: an include from one
// of them up to a view is refused.
TEST(IncludeCheckTest, ARecordFolderOfTheRealListIncludingAViewFails) {
    QFile layers(QStringLiteral(QEL_SOURCE_DIR "/src/layers.txt"));
    ASSERT_TRUE(layers.open(QIODevice::ReadOnly));
    const QByteArray list = layers.readAll();
    // "waveform_data" begins with the name of the layer "waveform", so folders have to be matched
    // by their whole name for this to be refused.
    for (const char* folder : {"waveform_data", "subtitles_data", "analytics_data"}) {
        SCOPED_TRACE(folder);
        QTemporaryDir tree;
        write(tree, "src/layers.txt", list);
        write(tree, "src/waveform/WaveFormUI.h", "#pragma once\n");
        const QString planted = QString("src/%1/Planted.h").arg(folder);
        write(tree, planted, "#pragma once\n\n#include \"waveform/WaveFormUI.h\"\n");
        const Result result = checkIncludes(tree.path());
        // 1 stands for a refused include, as distinct from the 2 of a missing list.
        EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
        EXPECT_TRUE(
            result.errors.contains(planted + ":3: includes waveform/WaveFormUI.h, from layer waveform"))
            << result.errors.toStdString();
    }
}

TEST(IncludeCheckTest, TheTreeKeepsToItsLayers) {
    const Result result = checkIncludes(QStringLiteral(QEL_SOURCE_DIR));
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
}

TEST(IncludeCheckTest, AMissingLayerListIsAnErrorNotAPass) {
    QTemporaryDir tree;
    write(tree, "src/low/Low.h", "#include \"top/View.h\"\n");
    // The code differs from both 0 and 1, so a tree without src/layers.txt is neither passed nor
    // reported as a bad include.
    EXPECT_EQ(checkIncludes(tree.path()).exitCode, 2);
}
} // namespace
