// Runs the built waveform tool on small generated sounds and lists, as a maker would.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

struct RunResult {
    int exitCode = -1;
    QString errorText;
};

// Starts the program, waits up to a minute, and then collects its exit code and error stream. A
// crash comes back as -1, so it fails the tests that expect 0 and also those that expect 1.
RunResult run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

RunResult wavegen(const QStringList& arguments) {
    return run(QStringLiteral(QEL_BIN_DIR "/qel-wavegen"), arguments);
}

class WavegenTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A sound whose loudness is known frame by frame: `expression` of t, 8 kHz mono.
    QString makeSound(const QString& name, const QString& expression, double seconds) {
        // The single quotes keep ffmpeg from reading the commas in lt(t,1) as the end of the
        // filter. The second arg() fills the lowest marker still left, so an expression must not
        // hold a marker such as %1 itself.
        const QString source = QStringLiteral("aevalsrc='%1':d=%2:s=8000").arg(expression).arg(seconds);
        auto result = run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", source, path(name)});
        EXPECT_EQ(result.exitCode, 0) << result.errorText.toStdString();
        return path(name);
    }

    // The file is closed when it goes out of scope, so the text is on disk before the tool starts.
    // A failed ASSERT leaves only this helper, not the calling test.
    void writeText(const QString& name, const QByteArray& text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_dir;
};

TEST_F(WavegenTest, GivesOnePointPerFrameWithTheFramesPeakInPercent) {
    // Half-scale tone for one second, silence for the next, a quarter-scale tone at the end.
    const auto sound =
        makeSound("tone.wav", "0.5*sin(2*PI*400*t)*lt(t,1)+0.25*sin(2*PI*400*t)*gte(t,1.6)", 2);
    // A frame is 8000 / 25 = 320 samples, which is 16 whole periods of the 400 Hz tone, and sample
    // 5 of each period falls on the crest; the peak of a sounding frame is thus the full
    // amplitude.
    auto result = wavegen({"wave", sound, path("tone.xml")});
    ASSERT_EQ(result.exitCode, 0) << result.errorText.toStdString();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path("tone.xml").toLocal8Bit().constData()));
    auto wave = document.child("wave");
    EXPECT_EQ(wave.child("framesPerSecond").text().as_int(), 25);
    EXPECT_TRUE(wave.child("maxValue").empty());
    EXPECT_TRUE(wave.child("delta").empty());

    std::vector<std::pair<int, double>> points;
    for (auto point : wave.child("points").children("point"))
        points.emplace_back(point.attribute("frame").as_int(), point.attribute("value").as_double());
    // 2 s at 25 frames per second. This has to be an ASSERT, since the loop below indexes up to
    // 49.
    ASSERT_EQ(points.size(), 50u);
    for (int frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(points[frame].first, frame);
        // Frame 25 starts at 1 s, where the first tone ends, and frame 40 at 1.6 s, where the
        // second begins; amplitudes 0.5 and 0.25 read as 50 and 25 percent.
        const double expected = frame < 25 ? 50 : frame < 40 ? 0 : 25;
        EXPECT_NEAR(points[frame].second, expected, 0.5);
    }
}

TEST_F(WavegenTest, WritesMaxValueAndShiftsFramesByDelta) {
    const auto sound = makeSound("short.wav", "0.1*sin(2*PI*400*t)", 0.4);
    auto result = wavegen({"wave", sound, path("short.xml"), "--max-value", "24", "--delta", "40"});
    ASSERT_EQ(result.exitCode, 0) << result.errorText.toStdString();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path("short.xml").toLocal8Bit().constData()));
    auto wave = document.child("wave");
    EXPECT_DOUBLE_EQ(wave.child("maxValue").text().as_double(), 24);
    EXPECT_EQ(wave.child("delta").text().as_int(), 40);
    auto points = wave.child("points");
    EXPECT_EQ(points.first_child().attribute("frame").as_int(), 40);
    // 0.4 s gives 10 frames, so the numbers run from 40 to 40 + 10 - 1.
    EXPECT_EQ(points.last_child().attribute("frame").as_int(), 49);
}

TEST_F(WavegenTest, RefusesMissingMediaAndFileWithoutSoundLeavingNoOutput) {
    auto missing = wavegen({"wave", path("absent.mp3"), path("absent.xml")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errorText.contains("absent.mp3")) << missing.errorText.toStdString();

    // A film with a picture stream only: the file exists and is valid media, so the refusal must
    // come from the lack of sound.
    auto silentFilm = run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=black:s=64x48:d=0.2",
                                     path("mute.mp4")});
    ASSERT_EQ(silentFilm.exitCode, 0) << silentFilm.errorText.toStdString();
    auto noSound = wavegen({"wave", path("mute.mp4"), path("mute.xml")});
    EXPECT_EQ(noSound.exitCode, 1);
    EXPECT_TRUE(noSound.errorText.contains("no audio stream")) << noSound.errorText.toStdString();
    EXPECT_FALSE(QFile::exists(path("absent.xml")));
    EXPECT_FALSE(QFile::exists(path("mute.xml")));
}

TEST_F(WavegenTest, TurnsANameAndTimeListIntoCuePointsInMilliseconds) {
    // The list mixes in a comment, an empty line and a run of spaces, none of which may become a
    // cue point or part of a name.
    writeText("list.txt",
              "# parallel stream, odd numbers\n04B_RH_T_01 0\n\n04B_RH_T_03   17.64\n04_RH_FIN 42.0005\n");
    auto result = wavegen({"cues", path("list.txt"), path("cues.xml")});
    ASSERT_EQ(result.exitCode, 0) << result.errorText.toStdString();

    QFile file(path("cues.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.peek(3) == QByteArray("\xEF\xBB\xBF"));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path("cues.xml").toLocal8Bit().constData()));
    std::vector<std::tuple<std::string, long long, std::string>> cuePoints;
    for (auto cuePoint : document.document_element().children("CuePoint"))
        cuePoints.emplace_back(cuePoint.child_value("Name"), cuePoint.child("Time").text().as_llong(),
                               cuePoint.child_value("Type"));
    // Seconds become whole milliseconds: 17.64 gives 17640, and 42.0005 is 42000.5 ms, which must
    // round up to 42001 rather than be cut to 42000. Comparing whole vectors checks number and
    // order too.
    const std::vector<std::tuple<std::string, long long, std::string>> expected = {
        {"04B_RH_T_01", 0, "navigation"},
        {"04B_RH_T_03", 17640, "navigation"},
        {"04_RH_FIN", 42001, "navigation"}};
    EXPECT_EQ(cuePoints, expected);
}

TEST_F(WavegenTest, RefusesAMalformedListNamingItsLine) {
    const std::vector<std::pair<QByteArray, QString>> cases = {{"A_01 0\nB_02\n", ":2:"},
                                                               {"A_01 1.5s\n", ":1:"},
                                                               {"A_01 0\nB_02 -3\n", ":2:"},
                                                               {"A_01 1 2\n", ":1:"}};
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text.toStdString());
        writeText("bad.txt", text);
        auto result = wavegen({"cues", path("bad.txt"), path("bad.xml")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errorText.contains(line)) << result.errorText.toStdString();
        EXPECT_FALSE(QFile::exists(path("bad.xml")));
    }
}

} // namespace
