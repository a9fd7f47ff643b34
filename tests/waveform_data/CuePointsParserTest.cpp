/*
 * Pins down what reading a cue point file yields and what it reports. The first tests use the
 * fixture's files to check list order, indexes and the map by name; the later ones build small
 * files in memory and look at the problems. A file that does not parse gives no list at all, while
 * one that parses but holds odd content still gives a list, with a problem that states line and
 * cause.
 */
#include "WaveFormFixture.h"

namespace {
using CuePointsParserTest = WaveFormFixture;

TEST_F(CuePointsParserTest, AByteOrderMarkAndCommentsChangeNothing) {
    const auto marked = cuePointsOf("cuepoints-bom.xml");
    const auto plain = cuePointsOf("cuepoints-plain.xml");
    ASSERT_EQ(marked.size(), 4u);
    ASSERT_EQ(plain.size(), marked.size());
    for (size_t i = 0; i < marked.size(); ++i) {
        EXPECT_EQ(marked[i]->name, plain[i]->name);
        EXPECT_DOUBLE_EQ(marked[i]->time, plain[i]->time);
        EXPECT_EQ(marked[i]->index, int(i));
    }
    EXPECT_EQ(marked[0]->name, "part_a");
    EXPECT_DOUBLE_EQ(marked[1]->time, 17.64);
}

TEST_F(CuePointsParserTest, OfTwoSameNamesTheMapKeepsTheLaterAndTheListBoth) {
    const auto list = cuePointsOf("cuepoints-bom.xml");
    const auto map = WaveFormVO::mapOf(list);
    EXPECT_EQ(map.size(), 3u);
    // The list holds "twice" two times; its last entry, list[3] at 26, is the one the map returns,
    // which leaves 3 keys for 4 entries.
    EXPECT_EQ(map.at("twice"), list[3]);
    EXPECT_DOUBLE_EQ(map.at("twice")->time, 26);
}

TEST_F(CuePointsParserTest, AFileThatDoesNotParseIsAProblemWithItsLine) {
    std::vector<ReadProblemVO> problems;
    EXPECT_FALSE(CuePointsParser::parse("<CuePoints>\n<CuePoint>\n</Cue>", nullptr, "bad.xml", &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "bad.xml");
    // The wrong closing tag stands on the third line, after two line breaks.
    EXPECT_EQ(problems[0].line, 3);
}
} // namespace

namespace {
// Read as they are written, these would give no cue point and no word about it.
TEST(CuePointsOddValuesTest, AFileWithoutCuePointEntriesIsSaidWithTheElementFound) {
    struct Case {
        QByteArray file;
        QString message;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<Cuepoint><Name>a</Name><Time>0</Time></Cuepoint>",
         "no cue points: <Cuepoint> holds no <CuePoint>"},
        {"<CuePoints>\n<cuepoint><Name>a</Name><Time>0</Time></cuepoint>\n</CuePoints>",
         "no cue points: <CuePoints> holds no <CuePoint>"},
    };
    for (const Case& c : cases) {
        std::vector<ReadProblemVO> problems;
        const auto list = CuePointsParser::parse(c.file, nullptr, "cues.xml", &problems);
        // Content without entries is not a failure: the list exists but is empty, and the problem
        // is what tells the caller.
        ASSERT_TRUE(list) << c.message.toStdString();
        EXPECT_TRUE(list->empty());
        ASSERT_EQ(problems.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(problems[0].message, c.message);
        // The line is that of the root element: 2 when a declaration takes the first line,
        // otherwise 1.
        EXPECT_EQ(problems[0].line, c.file.startsWith("<?xml") ? 2 : 1);
    }
}

TEST(CuePointsOddValuesTest, TimesThatCannotBeReachedAreLeftOutAndNamesThatComeTwiceAreSaid) {
    struct Case {
        QByteArray time;
        bool kept;
    };
    // Zero is the lowest time kept here. "1e400" is too large for a double, so it is left out like
    // "inf".
    const Case cases[] = {{"1500", true}, {"0", true},      {"nan", false}, {"inf", false},
                          {"-5", false},  {"1e400", false}, {"abc", false}};
    for (const Case& c : cases) {
        const QByteArray file = "<CuePoints>\n<CuePoint><Name>a</Name><Time>0</Time></CuePoint>\n"
                                "<CuePoint><Name>b</Name><Time>" +
                                c.time +
                                "</Time></CuePoint>\n<CuePoint><Name>c</Name><Time>9</Time></CuePoint>\n"
                                "</CuePoints>";
        std::vector<ReadProblemVO> problems;
        const auto list = CuePointsParser::parse(file, nullptr, "cues.xml", &problems).value();
        const std::string label = c.time.toStdString();
        // The entry under test stands between a and c, so when it is dropped c must move from
        // index 2 to 1.
        ASSERT_EQ(list.size(), c.kept ? 3u : 2u) << label;
        EXPECT_EQ(list.back()->name, "c");
        EXPECT_EQ(list.back()->index, int(list.size()) - 1) << "indexes stay consecutive";
        if (c.kept) {
            EXPECT_TRUE(problems.empty()) << label;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << label;
        EXPECT_EQ(problems[0].line, 3);
        EXPECT_EQ(problems[0].message, "cue point \"b\" has time \"" + QString::fromUtf8(c.time) +
                                           "\", not milliseconds from the start: it is left out");
    }
    std::vector<ReadProblemVO> problems;
    CuePointsParser::parse(
        "<CuePoints>\n<CuePoint><Name>A</Name></CuePoint>\n<CuePoint><Name>a</Name></CuePoint>"
        "</CuePoints>",
        nullptr, "twice.xml", &problems);
    // Neither entry has a Time, and that adds no problem; the one reported is the repeated name,
    // at the line of its second entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].message, "cue point name \"a\" comes twice") << "names compare lowered";
}
} // namespace
