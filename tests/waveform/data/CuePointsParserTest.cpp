/*
 * Checks how cue point files are read through the shared fixture: the list must come out the same
 * with or without a byte order mark and comments, a map made from it drops the earlier of two
 * equal names, and malformed XML gives no list but one problem.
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
    // Four entries give three keys, and list[3] is the later one.
    EXPECT_EQ(map.at("twice"), list[3]);
    EXPECT_DOUBLE_EQ(map.at("twice")->time, 26);
}

TEST_F(CuePointsParserTest, AFileThatDoesNotParseIsAProblemWithItsLine) {
    std::vector<ReadProblemVO> problems;
    EXPECT_FALSE(CuePointsParser::parse("<CuePoints>\n<CuePoint>\n</Cue>", nullptr, "bad.xml", &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "bad.xml");
    EXPECT_EQ(problems[0].line, 3);
}
} // namespace
