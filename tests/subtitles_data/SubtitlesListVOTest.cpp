/*
 * Holds the subtitle list to its reading rules, its limits and its loading on first use. Parsing
 * takes bytes and, if wanted, a file name and a list for problems. It gives an optional that is
 * empty when the document is refused, while a faulty time or an oversized subtitle leaves the
 * paragraph in the result and adds a problem. Where line numbers are checked, the document is
 * built in place so that they are known. The last test loads by path and must wait for the loader
 * before it reads the list.
 */
#include "subtitles_data/SubtitlesListVO.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "support/LogCapture.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QEL_TEST_DIR "/subtitles/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

TEST(SubtitlesListVOTest, TimesReadFieldByFieldWithTheCommaAsDecimalPoint) {
    struct Case {
        QString text;
        double seconds;
    };
    // From the right, the fields are seconds, minutes and hours: "01:00:00.25" is 1 × 3600 + 0.25.
    // The check allows a tolerance because sums such as 60 + 43.29 need not be exact in binary.
    const Case cases[] = {{"00:00:06,06", 6.06},
                          {"00:01:43,29", 103.29},
                          {"00:00:38,28", 38.28},
                          {"1:02.5", 62.5},
                          {"01:00:00.25", 3600.25},
                          {"12", 12},
                          {"4.5s", 4.5},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(SubtitlesListVO::readTime(c.text), c.seconds, 1e-9) << c.text.toStdString();
    // Each of these is refused whole, as NaN: letters in a field, a sign on the first field or a
    // later one, a number beyond the range of a double, and an empty last field. A wholly empty
    // text, above, is 0 instead.
    for (const QString text : {"00:xx:10", "-00:00:05,00", "00:-01:00", "1e400", "1:"})
        EXPECT_TRUE(std::isnan(SubtitlesListVO::readTime(text))) << text.toStdString();
}

TEST(SubtitlesListVOTest, ReadsTheParagraphsOfTheDivsInTheDocumentsNamespace) {
    LogCapture log;
    std::vector<ReadProblemVO> problems;
    const auto parsed = SubtitlesListVO::parseTimedText(fixture("intro.xml"), "intro.xml", &problems);
    ASSERT_TRUE(parsed);
    const auto& list = *parsed;
    ASSERT_EQ(list.size(), 5u);
    EXPECT_NEAR(list[0]->begin, 6.06, 1e-9);
    EXPECT_DOUBLE_EQ(list[0]->end, 8.5);
    EXPECT_EQ(list[0]->text, "First line\nsecond  line");
    EXPECT_EQ(list[1]->text, "Overlapping later one");
    EXPECT_DOUBLE_EQ(list[2]->begin, 62.5);
    EXPECT_DOUBLE_EQ(list[3]->end, 0) << "an absent end";
    EXPECT_TRUE(log.contains("Ignoring this tag, foreign namespaces not supported: \"not ours\""));
}

TEST(SubtitlesListVOTest, WithoutDivTheBodysChildrenCountAndPrefixesResolve) {
    const auto list = SubtitlesListVO::parseTimedText(fixture("no-div.xml")).value();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->text, "Straight in the body");
    EXPECT_DOUBLE_EQ(list[1]->begin, 3);
}

TEST(SubtitlesListVOTest, UnusableFilesAreLoggedAndGiveNothing) {
    struct Case {
        QString file;
        QString line;
    };
    const Case cases[] = {{"no-body.xml", "Invalid DFXP document: <body> tag is required."},
                          {"foreign-body.xml", "Invalid DFXP document: <body> tag is required."},
                          {"broken.xml", "Unhandled exception : "}};
    for (const Case& c : cases) {
        LogCapture log;
        // The optional itself is empty, which a caller can tell from a list without subtitles. No
        // problem list is passed here, and the log still gets its line.
        EXPECT_FALSE(SubtitlesListVO::parseTimedText(fixture(c.file))) << c.file.toStdString();
        ASSERT_FALSE(log.lines().isEmpty()) << c.file.toStdString();
        EXPECT_TRUE(log.lines().last().startsWith(c.line)) << log.lines().last().toStdString();
    }
}

TEST(SubtitlesListVOTest, NestingDeeperThanAnyRealFileIsRefusedNamingItsLine) {
    // Nested spans inside a paragraph, or divs: the deepest element ends up on line 2.
    struct Case {
        QByteArray open, close;
        int depth;
        bool read;
    };
    // The tt, body, div and p around the spans are four levels of their own. With the 256 of the
    // message below, 252 spans reach exactly 256 levels and are read, while 256 spans reach 260
    // and are refused. The last case goes far past the limit and must end in the same single
    // problem.
    const Case cases[] = {{"<span>", "</span>", SubtitlesListVO::MAX_NESTING - 4, true},
                          {"<span>", "</span>", SubtitlesListVO::MAX_NESTING, false},
                          {"<div>", "</div>", 200000, false}};
    for (const Case& c : cases) {
        const QByteArray file =
            "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p begin=\"1\" end=\"2\">\n" +
            c.open.repeated(c.depth) + "deep" + c.close.repeated(c.depth) + "</p></div></body></tt>";
        std::vector<ReadProblemVO> problems;
        const auto list = SubtitlesListVO::parseTimedText(file, "deep.xml", &problems);
        ASSERT_EQ(list.has_value(), c.read) << c.depth;
        if (c.read) {
            ASSERT_EQ(list->size(), 1u);
            EXPECT_EQ((*list)[0]->text, "deep");
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.depth;
            EXPECT_EQ(problems[0].file, "deep.xml");
            EXPECT_EQ(problems[0].line, 2);
            EXPECT_EQ(problems[0].message, "elements nest deeper than 256 levels: the file cannot be read");
        }
    }
}

TEST(SubtitlesListVOTest, TimesThatAreNotClockTimesAreSaidWithTheirLine) {
    const QByteArray file = "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
                            "<p begin=\"-00:00:05,00\" end=\"00:00:07,00\">signed</p>\n"
                            "<p begin=\"1\" end=\"1e400\">infinite</p>\n"
                            "<p begin=\"2\">no end</p></div></body></tt>";
    std::vector<ReadProblemVO> problems;
    const auto list = SubtitlesListVO::parseTimedText(file, "times.xml", &problems).value();
    ASSERT_EQ(list.size(), 3u);
    // Ordering comparisons with NaN are false, so no moment can be found to lie after such a
    // begin.
    EXPECT_TRUE(std::isnan(list[0]->begin)) << "never shown rather than shown at +5 s";
    EXPECT_TRUE(std::isnan(list[1]->end));
    EXPECT_DOUBLE_EQ(list[2]->end, 0) << "an absent time is 0, as before, without a word";
    // Two problems for three paragraphs: the faulty ones stay in the list, and the missing end is
    // not reported.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].message,
              "subtitle begin \"-00:00:05,00\" is not a time: the subtitle is never shown");
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_EQ(problems[1].message, "subtitle end \"1e400\" is not a time: the subtitle is never shown");
}

TEST(SubtitlesListVOTest, ASubtitleBeyondWhatAScreenShowsIsCutToItAndSaidWithItsLine) {
    const QString hundred(100, 'a');
    // The line count is one more than the breaks: a million of them after "x" make 1000001 lines,
    // of which "x" and three empty ones are kept, hence "x\n\n\n".
    const QString lines = "subtitle of %1 lines: only its first 4 are shown";
    // Characters are counted in UTF-16 units, as QString holds them: 99 letters, a pair for
    // U+1F525 and a "b" make 102. A cut at 100 would split the pair, so 99 units remain.
    const QString characters = "subtitle line of %1 characters: only its first 100 are shown";
    struct Case {
        const char* name;
        QString paragraph;
        QString shown;
        QStringList problems;
    };
    // Exactly 4 lines or 100 characters pass without a problem, and one more is cut. The length of
    // a line past the fourth is not reported, as with the 200 characters of a fifth line below.
    // When both limits are passed, the problem about lines comes first.
    const Case cases[] = {
        {"four lines", "a<br/>b<br/>c<br/>d", "a\nb\nc\nd", {}},
        {"five lines", "a<br/>b<br/>c<br/>d<br/>e", "a\nb\nc\nd", {lines.arg(5)}},
        {"a million line breaks", "x" + QString("<br/>").repeated(1000000), "x\n\n\n", {lines.arg(1000001)}},
        {"a line of 100 characters", hundred, hundred, {}},
        {"a line of 101 characters", hundred + "b", hundred, {characters.arg(101)}},
        {"a line of 50 MB",
         "b" + QString(50 * 1024 * 1024, 'c'),
         "b" + QString(99, 'c'),
         {characters.arg(52428801)}},
        {"a character of two units across the cut",
         QString(99, 'a') + QString::fromUtf8("\U0001F525") + "b",
         QString(99, 'a'),
         {characters.arg(102)}},
        {"a long line after the lines shown",
         "a<br/>b<br/>c<br/>d<br/>" + hundred + hundred,
         "a\nb\nc\nd",
         {lines.arg(5)}},
        {"both",
         "a<br/>" + hundred + "b<br/>c<br/>d<br/>e",
         "a\n" + hundred + "\nc\nd",
         {lines.arg(5), characters.arg(101)}},
    };
    for (const Case& c : cases) {
        const QByteArray file =
            "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n<p begin=\"1\" end=\"2\">" +
            c.paragraph.toUtf8() + "</p>\n<p begin=\"3\" end=\"4\">next</p></div></body></tt>";
        std::vector<ReadProblemVO> problems;
        const auto list = SubtitlesListVO::parseTimedText(file, "long.xml", &problems);
        ASSERT_TRUE(list) << c.name;
        ASSERT_EQ(list->size(), 2u) << c.name;
        // A plain comparison, so that a mismatch prints at most 200 characters of the text and not
        // a line of 50 MB.
        EXPECT_TRUE((*list)[0]->text == c.shown)
            << c.name << ": " << (*list)[0]->text.left(200).toStdString();
        EXPECT_EQ((*list)[1]->text, "next") << c.name;
        QStringList said;
        for (const ReadProblemVO& problem : problems) {
            said << problem.message;
            EXPECT_EQ(problem.file, "long.xml") << c.name;
            EXPECT_EQ(problem.line, 2) << c.name;
        }
        EXPECT_EQ(said, c.problems) << c.name;
    }
}

TEST(SubtitlesListVOTest, LoadsOnFirstUseAndAnswersTheEarliestCoveringSubtitle) {
    Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR));
    auto list = std::make_shared<SubtitlesListVO>("subtitles/intro.xml");
    EXPECT_FALSE(list->subtitles().has_value());
    EXPECT_EQ(list->getSubtitleForTime(7), nullptr) << "nothing before the file has been read";
    // The query above set the load going. A value here means that it has begun, and the five
    // subtitles are counted only after the wait.
    ASSERT_TRUE(list->subtitles().has_value());
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_EQ(list->subtitles()->size(), 5u);
    EXPECT_EQ(list->getSubtitleForTime(7)->text, "First line\nsecond  line") << "the earlier of two";
    EXPECT_EQ(list->getSubtitleForTime(8.5)->text, "First line\nsecond  line") << "the end is included";
    EXPECT_EQ(list->getSubtitleForTime(9)->text, "Overlapping later one");
    EXPECT_EQ(list->getSubtitleForTime(71), nullptr) << "no end: never shown";
    EXPECT_EQ(list->getSubtitleForTime(15), list->getSubtitleForTime(15));
    list->init();
    EXPECT_EQ(Loader::pending(), 0) << "never reloads";

    auto missing = std::make_shared<SubtitlesListVO>("subtitles/absent.xml");
    LogCapture log;
    missing->init();
    ASSERT_TRUE(Loader::waitForAll());
    // An absent file ends as a value holding an empty list, unlike the empty optional of a refused
    // document.
    EXPECT_TRUE(missing->subtitles()->empty());
    EXPECT_TRUE(log.lines().isEmpty()) << "a missing file is not worth a word";
    Paths::setInstallDir({});
}
} // namespace
