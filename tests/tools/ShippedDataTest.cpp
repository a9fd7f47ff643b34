// Every shipped data file of both editions, read by the makers' inspector exactly as the
// player reads it: each must be read (exit status 0) with an empty "problems" list.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

const QString SOURCE = QStringLiteral(QEL_SOURCE_DIR);

struct Inspection {
    // Stays -1 unless the tool ended normally, so a crash can never pass for the exit status 0
    // that the tests expect.
    int exitCode = -1;
    QJsonObject answer;
};

// Runs the tool from the source root, so the relative "data/..." paths in the arguments resolve
// there, and waits at most 60 seconds for it.
Inspection inspect(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(SOURCE);
    process.start(QStringLiteral(QEL_BIN_DIR "/qel-inspect"), arguments);
    process.waitForFinished(60000);
    // Output that is not a JSON object becomes an empty object, which then fails the check for the
    // "problems" key.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QJsonDocument::fromJson(process.readAllStandardOutput()).object()};
}

void expectReadWithoutProblems(const QStringList& arguments) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const auto inspection = inspect(arguments);
    EXPECT_EQ(inspection.exitCode, 0);
    // A missing key would read as an empty array and pass below, so its presence is checked first.
    // The ASSERT leaves only this helper, and the calling test goes on to its next file.
    ASSERT_TRUE(inspection.answer.contains("problems"));
    const QJsonArray problems = inspection.answer["problems"].toArray();
    EXPECT_TRUE(problems.isEmpty()) << QJsonDocument(problems).toJson().toStdString();
}

pugi::xml_document contentOf(const QString& language) {
    pugi::xml_document document;
    EXPECT_TRUE(
        document.load_file((SOURCE + "/data/" + language + "/content.xml").toLocal8Bit().constData()));
    return document;
}

class ShippedDataTest : public ::testing::TestWithParam<QString> {};

TEST(ShippedOptionsFileTest, ReadsWithoutAProblem) {
    expectReadWithoutProblems({"options", "data/qel-options.xml"});
}

TEST_P(ShippedDataTest, ContentFileReadsWithoutAProblemOnDesktopAndMobile) {
    const QString path = "data/" + GetParam() + "/content.xml";
    expectReadWithoutProblems({"content", path});
    expectReadWithoutProblems({"content", path, "--mobile"});
}

TEST_P(ShippedDataTest, EveryWaveformFindsEveryCuePointItsPartsName) {
    const auto content = contentOf(GetParam());
    int waveforms = 0;
    for (auto waveform : content.document_element().child("waveforms").children("waveform")) {
        ++waveforms;
        const QString cuePoints = QString("data/cuepoints/") + waveform.attribute("cuePointsSrc").value();
        expectReadWithoutProblems({"cuepoints", cuePoints});
        // A part running from a to b adds "--part a:b", so one run looks up all the cue points
        // this waveform's parts name.
        QStringList arguments = {"waveform", QString("data/waveforms/") + waveform.attribute("src").value(),
                                 cuePoints};
        for (auto part : waveform.children("part"))
            arguments << "--part"
                      << QString("%1:%2").arg(part.attribute("start").value(), part.attribute("end").value());
        expectReadWithoutProblems(arguments << "--points-frequency"
                                            << "3");
    }
    // A missing "waveforms" element gives an empty loop rather than an error, and this count
    // catches it.
    EXPECT_EQ(waveforms, 18);
}

TEST_P(ShippedDataTest, EverySubtitleFileOfTheEditionReadsWithoutAProblem) {
    const auto content = contentOf(GetParam());
    // A set, so a file named by several elements is inspected once.
    QSet<QString> files;
    for (auto element : content.document_element().child("elements").children())
        if (!element.attribute("subtitles").empty())
            files.insert(
                QString("data/%1/subtitles/%2").arg(GetParam(), element.attribute("subtitles").value()));
    // With no files the loop below would check nothing and still pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        if (GetParam() == "fr") {
            // The films speak French: that edition ships no subtitles and shows none.
            EXPECT_FALSE(QFile::exists(SOURCE + "/" + file)) << file.toStdString();
            continue;
        }
        expectReadWithoutProblems({"subtitles", file});
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedDataTest, ::testing::Values(QString("en"), QString("fr")),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
