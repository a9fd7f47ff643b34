#include "ClassWideSettingsGuard.h"
#include "LogCapture.h"
#include "RecordsText.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include <QFile>
#include <QRegularExpression>
#include <future>
#include <gtest/gtest.h>

namespace {
// What a reading gave: its records as text, its problems and its log, the waveforms'
// loads included.
struct Reading {
    QStringList records;
    QStringList problems;
    QStringList log;
};

QStringList described(const std::vector<ReadProblemVO>& problems) {
    QStringList lines;
    for (const ReadProblemVO& problem : problems)
        lines << problem.describe();
    return lines;
}

Reading readingOf(const std::optional<ContentParser::ChapterList>& chapters, const ContentParser& parser,
                  const LogCapture& log) {
    EXPECT_TRUE(Loader::waitForAll());
    return {chapters ? RecordsText::of(*chapters) : QStringList{"not read"}, described(parser.problems()),
            log.lines()};
}

// As the tools read a file: here, each waveform loading its files from the main thread.
Reading readHere(const QByteArray& text) {
    LogCapture log;
    ContentParser parser("content.xml", text);
    const auto chapters = parser.parseText();
    return readingOf(chapters, parser, log);
}

// As the player reads its content: on a thread of its own, with the loaders' workers,
// the files cut with `pointsFrequency`; then taken on the main thread.
Reading readOnWorkers(const QByteArray& text, int pointsFrequency) {
    LogCapture log;
    ContentParser parser("content.xml", text);
    std::promise<int> step;
    step.set_value(pointsFrequency);
    const auto chapters =
        std::async(std::launch::async, [&] {
            return parser.parseDocumentOnWorkers(ContentDocument(text), step.get_future().share());
        }).get();
    parser.writeHeldLog();
    parser.takeWaveFormFiles();
    return readingOf(chapters, parser, log);
}

void expectSame(const Reading& here, const Reading& onWorkers) {
    EXPECT_EQ(here.records.join('\n').toStdString(), onWorkers.records.join('\n').toStdString());
    EXPECT_EQ(here.problems.join('\n').toStdString(), onWorkers.problems.join('\n').toStdString());
    EXPECT_EQ(here.log.join('\n').toStdString(), onWorkers.log.join('\n').toStdString());
}

class ContentOnWorkersTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override {
        Paths::setInstallDir(QEL_SOURCE_DIR);
        ResourceManager::setLocalisation(GetParam());
    }

    static QByteArray shippedContent() {
        QFile file(QString(QEL_SOURCE_DIR) + "/data/" + GetParam() + "/content.xml");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    ClassWideSettingsGuard m_settings;
};

TEST_P(ContentOnWorkersTest, TheShippedContentReadOnWorkersGivesTheRecordsOfAReadingHere) {
    Options::pointsFrequency = 3;
    const Reading here = readHere(shippedContent());
    // Not an empty comparison: sampled parts, and cue points that know their film.
    EXPECT_GT(here.records.filter(QRegularExpression(": [1-9][0-9]* points")).size(), 20);
    EXPECT_FALSE(here.records.filter(QRegularExpression("cue .* of 01_INTRO\\.flv$")).isEmpty());
    expectSame(here, readOnWorkers(shippedContent(), 3));
}

// Options applied while the content was read (a later load than the one it was cut for):
// what was cut with another step is cut again with the one in force.
TEST_P(ContentOnWorkersTest, FilesCutWithAnotherStepThanTheOneInForceAreCutAgain) {
    Options::pointsFrequency = 3;
    const Reading here = readHere(shippedContent());
    expectSame(here, readOnWorkers(shippedContent(), 4));
}

INSTANTIATE_TEST_SUITE_P(Editions, ContentOnWorkersTest, ::testing::Values("fr", "en"),
                         [](const auto& info) { return info.param.toStdString(); });

// A file with a fault of every kind the reading says, in every part of it; its
// waveforms' files are the content fixtures', one of them missing.
TEST(ContentOnWorkersOddTest, AFileWithFaultsSaysTheSameProblemsAndLinesInTheSameOrder) {
    const ClassWideSettingsGuard settings;
    Paths::setInstallDir(QEL_TEST_DIR "/fixtures");
    ResourceManager::setLocalisation("fr");
    const QByteArray text = R"(<project>
<tutorials><tutorial id="singleWaveform" desktop="/etc/picture.png"/></tutorials>
<urls><facebook>javascript:alert(1)</facebook></urls>
<waveforms>
<waveform id="rh" src="04B_RH.xml" cuePointsSrc="04B_RH.xml"><part start="04B_RH_1" end="04B_RH_2"><axisPoint time="1" center="nan"/></part></waveform>
<waveform id="rh" src="04H_RH.xml" cuePointsSrc="04H_RH.xml"><part start="a" end="b"/></waveform>
<waveform id="lost" src="../lost.xml" cuePointsSrc="nowhere.xml"><part start="a" end="b"><synthe title="t" time="-1"/></part></waveform>
</waveforms>
<elements>
<video id="v" src="V.flv" waveform="rh" subtitles="../x.xml" transitionAudioStart="-1"/>
<video id="v" src="W.flv" waveform="missing"/>
<audio id="a" src="/etc/passwd" waveforms="lost, rh"/>
<text id="t" value="one"/>
<unknown id="u"/>
</elements>
<chapters><chapter id="c"><section id="s" duration="1e308"><text id="t" delay="nan"/><video id="v"/><text id="gone"/></section>
<section id="s" duration="1e308" defaultMedia="t"><audio id="a"/></section></chapter></chapters>
</project>
)";
    const Reading here = readHere(text);
    // A reading in turn says each where it meets it: the file's order.
    const QStringList expected = {
        "content.xml:2: <tutorial> desktop=\"/etc/picture.png\" is not a picture of the assets folder: it is "
        "refused",
        "content.xml:3: <facebook> \"javascript:alert(1)\" is not an http or https address: nothing is "
        "opened",
        "content.xml:5: <axisPoint> center=\"nan\" is not a finite number: it is taken as absent",
        "content.xml:6: waveform id \"rh\" comes twice",
        "content.xml:7: <synthe> time=\"-1\" is below 0: it is taken as absent",
        "content.xml:7: <waveform> src=\"../lost.xml\" leaves its folder: the file name is refused",
        "content.xml:10: <video> subtitles=\"../x.xml\" leaves its folder: the file name is refused",
        "content.xml:10: <video> transitionAudioStart=\"-1\" is below 0: it is taken as absent",
        "content.xml:11: element id \"v\" comes twice",
        "content.xml:11: waveform \"missing\" not found",
        "content.xml:12: <audio> src=\"/etc/passwd\" leaves its folder: the file name is refused",
        "content.xml:12: waveform \" rh\" not found",
        "content.xml:16: <text> delay=\"nan\" is not a finite number: it is taken as absent",
        "content.xml:16: element gone not found!",
        "content.xml:17: section id \"s\" comes twice",
        "content.xml:17: default media \"t\" is not a video element",
        "content.xml:17: section s makes the programme endless: it lasts 30 s instead",
    };
    EXPECT_EQ(here.problems.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(here.log.contains("cant't find file: data/cuepoints/nowhere.xml"));
    EXPECT_TRUE(here.log.contains("data file name refused, it leaves its folder: ../lost.xml"));
    expectSame(here, readOnWorkers(text, Options::pointsFrequency));
}
} // namespace
