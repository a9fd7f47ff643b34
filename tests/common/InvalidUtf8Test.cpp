// Every reader of the documentary's files says a byte that is not UTF-8 once, with the
// file and the line of the first one, and reads on.
#include "ClassWideSettingsGuard.h"
#include "analytics_data/AnalyticsTagsParser.h"
#include "common/Options.h"
#include "common/ReadProblemVO.h"
#include "content/ContentParser.h"
#include "engine/assets/AnimatedAssetDocument.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
using Problems = std::vector<ReadProblemVO>;
using Reader = std::function<Problems(const QByteArray& text)>;

// Handed to the readers as a label for their messages; the text itself comes as bytes, so no file
// of this name is opened.
const QString FILE_NAME = QStringLiteral("file.xml");
const QString REPLACED = QStringLiteral(": it and every other such byte of the file read as \"\uFFFD\"");

struct Case {
    const char* reader;
    // Called twice for each case, by two tests, with the text as it stands and with a Latin-1
    // declaration in front.
    Reader read;
    // Its second line holds "caf" and the Latin-1 byte of "é"; a later line another one.
    QByteArray text;
    // What follows "the byte 0xE9 is not UTF-8".
    QString consequence = REPLACED;
};

// A reader that adds its problems to the list it is given.
template <class Read> Reader collecting(Read read) {
    // The list is local to each call, so problems of one text cannot be counted with those of the
    // next. Whatever the reader returns is dropped, since the tests that go through this wrapper
    // look at the problems.
    return [read](const QByteArray& text) {
        Problems problems;
        read(text, &problems);
        return problems;
    };
}

// Defined before the cases because they copy it while they are initialised, in order of
// definition. Two cases share it: one has double-quoted attributes and no comments, the other
// single quotes and bad bytes inside comments, and both must give the same message.
const Reader WAVEFORM = collecting(
    [](const QByteArray& text, Problems* problems) { WaveDataParser::parse(text, FILE_NAME, problems); });

// The options case must stay first, as the last test takes it by index. Each \xE9 is followed by a
// character that is not a hex digit, because a hex escape would take further hex digits into the
// same byte.
const Case CASES[] = {
    {"options", collecting([](const QByteArray& text, Problems* problems) {
         Options::applyText(text, FILE_NAME, problems);
     }),
     "<options>\n<language>caf\xE9</language>\n<beaconURL>\xE9</beaconURL>\n</options>"},
    {"content",
     [](const QByteArray& text) {
         // This parser keeps its problems itself, so they are fetched after the parse and before
         // it goes out of scope.
         ContentParser parser(FILE_NAME, text);
         parser.parseText();
         return parser.problems();
     },
     "<project>\n<tutorials><tutorial id='caf\xE9'/></tutorials>\n<urls/>\n<waveforms/>\n<elements/>\n"
     "<chapters><chapter id='1'><section id='\xE9' duration='1'/></chapter></chapters>\n</project>"},
    {"waveform, of the tools' plain shape", WAVEFORM,
     "<wave>\n<title>caf\xE9</title>\n<framesPerSecond>25</framesPerSecond>\n<maxValue>\xE9</maxValue>\n"
     "<points><point frame=\"0\" value=\"1\"/></points>\n</wave>"},
    {"waveform, of another shape", WAVEFORM,
     "<wave>\n<!-- caf\xE9 -->\n<framesPerSecond>25</framesPerSecond>\n<maxValue>1</maxValue>\n"
     "<points><point frame='0' value='1'/><!-- \xE9 --></points>\n</wave>"},
    {"cue points", collecting([](const QByteArray& text, Problems* problems) {
         CuePointsParser::parse(text, nullptr, FILE_NAME, problems);
     }),
     "<CuePoints>\n<CuePoint><Time>0</Time><Name>caf\xE9</Name></CuePoint>\n"
     "<CuePoint><Time>1</Time><Name>\xE9</Name></CuePoint>\n</CuePoints>"},
    {"subtitles", collecting([](const QByteArray& text, Problems* problems) {
         SubtitlesListVO::parseTimedText(text, FILE_NAME, problems);
     }),
     "<tt xmlns='http://www.w3.org/ns/ttml'><body><div>\n<p begin='0s' end='1s'>caf\xE9</p>\n"
     "<p begin='1s' end='2s'>\xE9</p>\n</div></body></tt>"},
    {"analytics tags", collecting([](const QByteArray& text, Problems* problems) {
         AnalyticsTagsParser::parse(text, FILE_NAME, problems);
     }),
     "<analytics><site url='https://stats.example.org/' siteId='1'>\n<page key='a' name='caf\xE9' "
     "level2='1'/>\n"
     "<page key='b' name='\xE9' level2='1'/>\n</site></analytics>"},
    {"animated asset",
     [](const QByteArray& text) {
         // This reader is given no file name and reports a line and a message, so the name is
         // added here to let the same check serve all cases. Its expected ending differs too: the
         // file cannot be read, where the other readers replace the byte and go on.
         AnimatedAssetDocument document;
         document.read(text);
         Problems problems;
         for (const SourceLines::Problem& problem : document.problems())
             problems.push_back({FILE_NAME, problem.line, problem.message});
         return problems;
     },
     "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>\n<title>caf\xE9</title>\n"
     "<desc>\xE9</desc>\n</svg>",
     ": Qt SVG cannot read the file"},
};

// Selects by the message text, so that other remarks a reader may have about these very short
// files do not disturb the count.
Problems aboutUtf8(const Problems& problems) {
    Problems found;
    for (const ReadProblemVO& problem : problems)
        if (problem.message.contains("UTF-8"))
            found.push_back(problem);
    return found;
}

class InvalidUtf8Test : public ::testing::Test {
protected:
    // Reading the options case writes class-wide fields such as Options::language, which would
    // otherwise stay set for later tests.
    void TearDown() override { ClassWideSettingsGuard::reset(); }
};
} // namespace

TEST_F(InvalidUtf8Test, EachReaderSaysTheFirstBadByteOnceWithItsFileAndLine) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.reader);
        const Problems said = aboutUtf8(c.read(c.text));
        // Each text holds two bad bytes, so a count of one shows that the second is not reported
        // again. A failed count stops the test here, before said[0] is used.
        ASSERT_EQ(said.size(), 1u);
        // For the options case this is "file.xml:2: the byte 0xE9 is not UTF-8" followed by the
        // replacement note: "caf" and its bad byte stand on the second line.
        EXPECT_EQ(said[0].describe().toStdString(),
                  (FILE_NAME + ":2: the byte 0xE9 is not UTF-8" + c.consequence).toStdString());
    }
}

// A file that declares Latin-1 is read as Latin-1: its "é" is one byte, and no mistake.
TEST_F(InvalidUtf8Test, AFileDeclaringLatin1HasNoBadByte) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.reader);
        // None of the texts has an XML declaration of its own, so this one can be put in front,
        // where XML requires it to be.
        EXPECT_TRUE(aboutUtf8(c.read("<?xml version='1.0' encoding='ISO-8859-1'?>\n" + c.text)).empty());
    }
}

TEST_F(InvalidUtf8Test, TheReadingGoesOnWithTheByteReplaced) {
    std::vector<ReadProblemVO> problems;
    ASSERT_TRUE(Options::applyText(CASES[0].text, FILE_NAME, &problems));
    // One bad byte becomes one U+FFFD, and the three letters before it are kept.
    EXPECT_EQ(Options::language, std::optional<QString>("caf\uFFFD"));
}
