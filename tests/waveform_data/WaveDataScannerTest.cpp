/*
 * Holds the scanner to the results of the full document reading. A table of files goes through
 * three readings: parseDocument as the reference, scan directly, and parse, which must agree with
 * the reference whichever way it reads. scan gives an empty result for a shape it does not take,
 * so the table also records which files it must take and which it must leave. A second test
 * compares scanned values with literals, so that an error shared by both readings would show.
 */
#include "waveform_data/WaveDataScanner.h"
#include "waveform_data/WaveDataParser.h"

#include <gtest/gtest.h>

namespace {
// Carries CRLF line ends, indentation and two-decimal values. Cutting its last 30 bytes, as one
// case does, ends the text inside the third point's value, after "12".
const QByteArray TOOL_SHAPE = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<wave>\r\n  <delta>3</delta>\r\n  <maxValue>12.5</maxValue>\r\n"
                              "  <framesPerSecond>25</framesPerSecond>\r\n  <points>\r\n"
                              "    <point frame=\"0\" value=\"0.00\"/>\r\n"
                              "    <point frame=\"1\" value=\"-4.25\"/>\r\n"
                              "    <point frame=\"2\" value=\"12.50\"/>\r\n  </points>\r\n</wave>\r\n";

// The rate is put in because samples without a positive framesPerSecond are dropped, which would
// leave nothing to compare.
QByteArray waveWith(const QByteArray& body) {
    return "<wave><framesPerSecond>25</framesPerSecond>" + body + "</wave>";
}

struct Case {
    const char* label;
    // A NUL cannot be written straight into a literal here, since a QByteArray made from a C
    // string ends at the first one; that case puts it in afterwards by replacing '#'.
    QByteArray text;
    bool scanned;
};

// Whichever reader takes a file, the player reads the same as through a document; the
// plain shapes must be taken by the scanner, or the loading speed is lost unnoticed.
TEST(WaveDataScannerTest, ReadsAsTheDocumentDoesAndTakesOnlyThePlainShape) {
    // Shapes marked true are not all tidy: odd numbers, a repeated attribute and unknown flat
    // header elements still have to be scanned. The "borrowed bytes" case has the same text as the
    // first one and differs just in that fromRawData does not own the bytes, so there the storage,
    // not the content, decides.
    const Case cases[] = {
        {"the waveform tools' shape", TOOL_SHAPE, true},
        {"a UTF-8 mark, no declaration",
         "\xEF\xBB\xBF" + waveWith("<points><point frame=\"4\" value=\"1\"/></points>"), true},
        {"attributes in any order and spacing",
         waveWith("<points>\n<point value=\"2\"\tframe=\"7\" />\n<point/>\n<point frame=\"8\"/>\n</points>"),
         true},
        {"a later attribute of a name wins",
         waveWith("<points><point frame=\"1\" frame=\"2\" value=\"3\"/></points>"), true},
        {"values the plain reading leaves",
         waveWith("<points><point frame=\" 9 \" value=\"1e2\"/><point frame=\"1e12\" value=\"\"/>"
                  "<point frame=\"x\" value=\"-.5\"/><point frame=\"2.9\" value=\"2x\"/></points>"),
         true},
        {"the first header value of a name counts, other elements pass",
         "<wave><delta/><delta>9</delta><source>mic 1</source><maxValue> 4 </maxValue>"
         "<points/><framesPerSecond>30</framesPerSecond></wave>",
         true},
        {"no points at all", "<wave><maxValue>2</maxValue></wave>", true},
        {"a comment", waveWith("<points><!-- x --><point frame=\"1\" value=\"1\"/></points>"), false},
        {"a reference in a value", waveWith("<points><point frame=\"1\" value=\"&#49;\"/></points>"), false},
        {"single quotes", waveWith("<points><point frame='1' value='1'/></points>"), false},
        {"another attribute", waveWith("<points><point id=\"a\" frame=\"1\" value=\"1\"/></points>"), false},
        {"attributes not apart", waveWith("<points><point frame=\"1\"value=\"1\"/></points>"), false},
        {"a nested element", waveWith("<meta><a>1</a></meta><points/>"), false},
        {"a second list", waveWith("<points/><points><point frame=\"5\" value=\"5\"/></points>"), false},
        {"another root", "<waveform><points><point frame=\"1\" value=\"1\"/></points></waveform>", false},
        {"blanks in tags", "<wave ><points><point frame=\"1\" value=\"1\"/></points ></wave>", false},
        {"a declaration after blanks", " <?xml version=\"1.0\"?><wave/>", false},
        {"a cut-off file", TOOL_SHAPE.left(TOOL_SHAPE.size() - 30), false},
        {"a mismatched closing tag", waveWith("<delta>1</deltas><points/>"), false},
        {"text after the root", waveWith("<points/>") + "x", false},
        {"borrowed bytes", QByteArray::fromRawData(TOOL_SHAPE.constData(), TOOL_SHAPE.size()), false},
        {"a letter beyond ASCII in a header value",
         "<wave><source>caf\xC3\xA9</source><points><point frame=\"1\" value=\"1\"/></points></wave>", false},
        {"a letter beyond ASCII in the declaration",
         "<?xml version=\"1.0\" encoding=\"\xC3\xA9\"?><wave><points/></wave>", false},
        {"a NUL in a value",
         waveWith("<points><point frame=\"1#\" value=\"1\"/></points>").replace('#', '\0'), false},
    };
    for (const Case& c : cases) {
        const WaveDataVO document = WaveDataParser::parseDocument(c.text, "w.xml");
        const auto scanned = WaveDataScanner::scan(c.text);
        // Checked in both directions: taking a file marked false fails as much as leaving one
        // marked true.
        EXPECT_EQ(scanned.has_value(), c.scanned) << c.label;
        if (scanned) {
            EXPECT_TRUE(scanned->readsLike(document)) << c.label;
        }
        // Holds for broken files too, where parse has to give the same failed result as the
        // document.
        EXPECT_TRUE(WaveDataParser::parse(c.text, "w.xml").readsLike(document)) << c.label;
    }
}

TEST(WaveDataScannerTest, ReadsTheToolsShapeValueByValue) {
    const auto data = WaveDataScanner::scan(TOOL_SHAPE);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ok);
    EXPECT_EQ(data->delta, 3);
    EXPECT_DOUBLE_EQ(data->maxValue, 12.5);
    EXPECT_EQ(data->framesPerSecond, 25);
    ASSERT_EQ(data->points.size(), 3u);
    EXPECT_EQ(data->points[1].frame, 1);
    EXPECT_DOUBLE_EQ(data->points[1].value, -4.25);
    EXPECT_DOUBLE_EQ(data->points[2].value, 12.5);
}
} // namespace
