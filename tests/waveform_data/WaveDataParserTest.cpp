/*
 * Checks what comes out of a wave file: header values, points in file order, and the problems said
 * about odd content. The files are built in memory, so each test controls the exact spelling and
 * line breaks. XML that does not parse gives ok false and no points, while a readable file with
 * missing or odd parts keeps ok true and adds a problem. Samples can be dropped even then, since
 * without a positive frame rate they have no time.
 */
#include "waveform_data/WaveDataParser.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Wraps the points in a complete header, so no header problem gets in the way. The blanks around 2
// also check that delta is read trimmed.
QByteArray waveWith(const QByteArray& points) {
    return "<wave><delta> 2 </delta><maxValue>40.5</maxValue><framesPerSecond>25</framesPerSecond><points>" +
           points + "</points></wave>";
}

TEST(WaveDataParserTest, ReadsEachPointsFrameAndValueByExactName) {
    struct Case {
        const char* point;
        int frame;
        double value;
    };
    // A missing or misspelt attribute reads as 0, and names are matched in full and by case. A
    // frame may be written as a real number: 10.9 is cut to 10, "x" gives 0, and 1e12 stops at the
    // largest int instead of overflowing.
    const Case cases[] = {
        {R"(<point frame="3" value="1.25"/>)", 3, 1.25},
        {R"(<point value="-7" frame="12"/>)", 12, -7},
        {R"(<point id="x" frame="4" extra="9" value="2"/>)", 4, 2},
        {R"(<point fram="5" frames="6" Frame="7" value="1"/>)", 0, 1},
        {R"(<point frame="8" val="1" values="2" valuE="3"/>)", 8, 0},
        {R"(<point/>)", 0, 0},
        {R"(<point frame=" 9 " value=""/>)", 9, 0},
        {R"(<point frame="10.9" value="1e2"/>)", 10, 100},
        {R"(<point frame="x" value="5"/>)", 0, 5},
        {R"(<point frame="1e12" value="5"/>)", std::numeric_limits<int>::max(), 5},
    };
    for (const Case& c : cases) {
        const WaveDataVO data = WaveDataParser::parse(waveWith(c.point), "w.xml");
        ASSERT_TRUE(data.ok) << c.point;
        ASSERT_EQ(data.points.size(), 1u) << c.point;
        EXPECT_EQ(data.points[0].frame, c.frame) << c.point;
        EXPECT_DOUBLE_EQ(data.points[0].value, c.value) << c.point;
    }
    // A bad frame falls back to 0, but a bad value stays recognisable; isnan is needed because NaN
    // equals nothing, itself included.
    const WaveDataVO bad = WaveDataParser::parse(waveWith(R"(<point frame="1" value="2x"/>)"), "w.xml");
    ASSERT_EQ(bad.points.size(), 1u);
    EXPECT_TRUE(std::isnan(bad.points[0].value)) << "a value that is not a number stays NaN";
}

TEST(WaveDataParserTest, KeepsOnlyPointElementsInFileOrderHoweverDenseTheFile) {
    QByteArray points;
    // Of each three rounds the first adds a bare point, the second two elements whose names merely
    // resemble it, the third a point of value 1: 3000 rounds leave 2000 points, alternating 0 and
    // 1.
    for (int i = 0; i < 3000; ++i)
        points += i % 3 == 0 ? "<point/>" : (i % 3 == 1 ? "<points/><poin/>" : "<point value=\"1\"/>");
    const WaveDataVO data = WaveDataParser::parse(waveWith(points), "w.xml");
    ASSERT_TRUE(data.ok);
    EXPECT_EQ(data.delta, 2);
    EXPECT_DOUBLE_EQ(data.maxValue, 40.5);
    EXPECT_EQ(data.framesPerSecond, 25);
    ASSERT_EQ(data.points.size(), 2000u) << "more points than the file's size suggests";
    EXPECT_DOUBLE_EQ(data.points[0].value, 0);
    EXPECT_DOUBLE_EQ(data.points[1].value, 1);
    EXPECT_DOUBLE_EQ(data.points[1999].value, 1);
}

// Read as it is written, this would give a silent curve and no word about it.
TEST(WaveDataParserTest, AFileWithoutItsPointsListIsSaidWithTheElementFound) {
    std::vector<ReadProblemVO> problems;
    const WaveDataVO data =
        WaveDataParser::parse("<wave>\n<framesPerSecond>25</framesPerSecond>\n<Points><point frame=\"0\" "
                              "value=\"3\"/></Points>\n</wave>",
                              "w.xml", &problems);
    EXPECT_TRUE(data.ok);
    EXPECT_TRUE(data.points.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "no points: <wave> holds no <points>");
    EXPECT_EQ(problems[0].line, 1);
}

TEST(WaveDataParserTest, AFileThatDoesNotParseGivesAProblemAndNoData) {
    std::vector<ReadProblemVO> problems;
    const WaveDataVO data = WaveDataParser::parse("<wave>\n<points>\n<point", "broken.xml", &problems);
    EXPECT_FALSE(data.ok);
    EXPECT_TRUE(data.points.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "broken.xml");
}
} // namespace

namespace {
TEST(WaveDataOddHeaderTest, SamplesThatCannotBeTimedOrScaledAreSaid) {
    struct Case {
        QByteArray header;
        std::size_t points;
        double maxValue;
        QString problem; // empty: none
        int line;
        int framesPerSecond = 25; // in force after the reading
    };
    const Case cases[] = {
        {"<maxValue>4</maxValue>\n<framesPerSecond>25</framesPerSecond>", 2, 4, "", 0},
        {"<maxValue>4</maxValue>", 0, 4, "the file gives no positive framesPerSecond", 1, 0},
        {"<maxValue>4</maxValue>\n<framesPerSecond>0</framesPerSecond>", 0, 4,
         "the file gives no positive framesPerSecond", 3, 0},
        {"<maxValue>nan</maxValue>\n<framesPerSecond>25</framesPerSecond>", 2, 0,
         "maxValue is not a finite number", 2},
        // Beyond any real rate the samples are kept and timed as the tools write them.
        {"<maxValue>4</maxValue>\n<framesPerSecond>120</framesPerSecond>", 2, 4, "", 0, 120},
        {"<maxValue>4</maxValue>\n<framesPerSecond>121</framesPerSecond>", 2, 4,
         "framesPerSecond 121 is more than 120: the samples are timed at 25 frames a second", 3},
        {"<maxValue>4</maxValue>\n\n<framesPerSecond>100000</framesPerSecond>", 2, 4,
         "framesPerSecond 100000 is more than 120: the samples are timed at 25 frames a second", 4},
        {"<maxValue>4</maxValue>\n<framesPerSecond>1e300</framesPerSecond>", 2, 4,
         "framesPerSecond 2147483647 is more than 120", 3},
    };
    for (const Case& c : cases) {
        // Both readings: the scanner takes the plain shape, the document the one with a comment.
        for (const QByteArray& comment : {QByteArray(), QByteArray("<!-- by hand -->")}) {
            // The inserted comment has no line break, so the expected lines hold for both
            // readings.
            const QByteArray file = "<wave>\n" + c.header + comment +
                                    "<points><point frame=\"0\" value=\"1\"/><point frame=\"1\" value=\"2\"/>"
                                    "</points></wave>";
            std::vector<ReadProblemVO> problems;
            const WaveDataVO data = WaveDataParser::parse(file, "w.xml", &problems);
            const std::string label = c.header.toStdString() + comment.toStdString();
            EXPECT_TRUE(data.ok) << label;
            EXPECT_EQ(data.points.size(), c.points) << label;
            EXPECT_DOUBLE_EQ(data.maxValue, c.maxValue) << label;
            EXPECT_EQ(data.framesPerSecond, c.framesPerSecond) << label;
            if (c.problem.isEmpty()) {
                EXPECT_TRUE(problems.empty()) << label;
                continue;
            }
            ASSERT_EQ(problems.size(), 1u) << label;
            // Comparing just the start lets the 1e300 case leave out the end of its message.
            EXPECT_TRUE(problems[0].message.startsWith(c.problem)) << problems[0].message.toStdString();
            EXPECT_EQ(problems[0].line, c.line) << label;
        }
    }
}
} // namespace
