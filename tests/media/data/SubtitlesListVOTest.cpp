/*
 * Feeds timed-text documents to the subtitle list and checks what comes out: the seconds read from
 * a time, the paragraphs kept from a document, and the subtitle answered for a moment. The parsing
 * tests call the static functions directly on text or bytes, with a log capture where a message is
 * expected. The last test goes the whole way instead, from a path under the install folder through
 * the loader to a query, so it must wait for the loader before it reads the list.
 */
#include "media/data/SubtitlesListVO.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "support/LogCapture.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened fails the test without stopping it, and the caller then goes on
// with an empty array.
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
    // Each field weighs 60 times the one to its right: "00:01:43,29" is 1 × 60 + 43.29 = 103.29,
    // and "1:02.5", without hours, is 62.5. A trailing "s" is passed over.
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
    // NaN keeps an unreadable time apart from the 0 of an empty one.
    EXPECT_TRUE(std::isnan(SubtitlesListVO::readTime("00:xx:10")));
}

TEST(SubtitlesListVOTest, ReadsTheParagraphsOfTheDivsInTheDocumentsNamespace) {
    LogCapture log;
    const auto list = SubtitlesListVO::parseTimedText(fixture("intro.xml"));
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
    const auto list = SubtitlesListVO::parseTimedText(fixture("no-div.xml"));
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
        // A new capture for each case, so the last line logged belongs to this file.
        LogCapture log;
        EXPECT_TRUE(SubtitlesListVO::parseTimedText(fixture(c.file)).empty()) << c.file.toStdString();
        ASSERT_FALSE(log.lines().isEmpty()) << c.file.toStdString();
        EXPECT_TRUE(log.lines().last().startsWith(c.line)) << log.lines().last().toStdString();
    }
}

TEST(SubtitlesListVOTest, DeeplyNestedMarkupIsReadWithoutExhaustingTheStack) {
    constexpr int DEPTH = 200000;
    const QByteArray open = QByteArray("<span>").repeated(DEPTH);
    const QByteArray close = QByteArray("</span>").repeated(DEPTH);
    // The same nesting stands twice: inside a paragraph, where its text is collected, and in an
    // element beside the div, which must add no subtitle.
    const QByteArray file = "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p begin=\"1\" end=\"2\">" +
                            open + "deep" + close + "</p></div><x>" + open + close + "</x></body></tt>";
    const auto list = SubtitlesListVO::parseTimedText(file);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->text, "deep");
}

TEST(SubtitlesListVOTest, LoadsOnFirstUseAndAnswersTheEarliestCoveringSubtitle) {
    Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR));
    auto list = std::make_shared<SubtitlesListVO>("subtitles/intro.xml");
    EXPECT_FALSE(list->subtitles().has_value());
    // This query also starts the load: a value is present right after it, but the subtitles can be
    // relied on only once the loader has finished.
    EXPECT_EQ(list->getSubtitleForTime(7), nullptr) << "nothing before the file has been read";
    ASSERT_TRUE(list->subtitles().has_value());
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_EQ(list->subtitles()->size(), 5u);
    EXPECT_EQ(list->getSubtitleForTime(7)->text, "First line\nsecond  line") << "the earlier of two";
    EXPECT_EQ(list->getSubtitleForTime(8.5)->text, "First line\nsecond  line") << "the end is included";
    // At 9 the first subtitle is over, having ended at 8.5, so the overlapping one is answered.
    EXPECT_EQ(list->getSubtitleForTime(9)->text, "Overlapping later one");
    EXPECT_EQ(list->getSubtitleForTime(71), nullptr) << "no end: never shown";
    EXPECT_EQ(list->getSubtitleForTime(15), list->getSubtitleForTime(15));
    list->init();
    EXPECT_EQ(Loader::pending(), 0) << "never reloads";

    auto missing = std::make_shared<SubtitlesListVO>("subtitles/absent.xml");
    LogCapture log;
    missing->init();
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_TRUE(missing->subtitles()->empty());
    EXPECT_TRUE(log.lines().isEmpty()) << "a missing file is not worth a word";
    Paths::setInstallDir({});
}
} // namespace
