/*
 * Checks how an XML tag file becomes a collector address and a list of pages. parse returns the
 * tags and adds what it found odd to a list of problems, each with its line; a file that is not
 * well formed gives no tags at all. Most faults are tried by changing one piece of a shared good
 * file and comparing the problem, the endpoint and the pages. Pages and collector are judged
 * apart: a fault in the site or the settings empties the endpoint but leaves the pages readable.
 */
#include "analytics_data/AnalyticsTagsParser.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// A well-formed tag file; each case below changes one piece of it.
const QByteArray TAGS = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                        "<analytics>\n"
                        "  <site url=\"https://stats.example.org/\" siteId=\"7\">\n"
                        "    <page key=\"intro\" name=\"intro\" level2=\"2\"/>\n"
                        "    <page key=\"about\" name=\"about\" level2=\"3\"/>\n"
                        "  </site>\n"
                        "  <settings path=\"matomo.php\"/>\n"
                        "</analytics>\n";
const QString ENDPOINT = QStringLiteral("https://stats.example.org/matomo.php");
// The number in front of each name is the page's level2: level2="2" with the name intro gives "2 /
// intro".
const QString BOTH_PAGES = QStringLiteral("intro=2 / intro about=3 / about");

// "key=action name" of each entry, in order.
QString pagesOf(const AnalyticsTagsVO& tags) {
    QStringList pages;
    for (const AnalyticsPageVO& page : tags.pages)
        pages << page.key + "=" + page.actionName();
    return pages.join(' ');
}

TEST(AnalyticsTagsParserTest, ReadsTheCollectorAndEveryPageInFileOrder) {
    std::vector<ReadProblemVO> problems;
    const auto tags = AnalyticsTagsParser::parse(TAGS, "tags.xml", &problems);
    ASSERT_TRUE(tags);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().describe().toStdString();
    EXPECT_EQ(tags->siteUrl, "https://stats.example.org/");
    EXPECT_EQ(tags->siteId, 7);
    EXPECT_EQ(tags->endpoint(), ENDPOINT);
    EXPECT_EQ(pagesOf(*tags), BOTH_PAGES);
    // pageFor returns a null pointer when no key matches, so this must stop the test before the
    // next line dereferences the result.
    ASSERT_NE(tags->pageFor("about"), nullptr);
    EXPECT_EQ(tags->pageAddress(*tags->pageFor("about")), "https://stats.example.org/about");
    EXPECT_EQ(tags->pageFor(""), nullptr);
    EXPECT_EQ(tags->pageFor("About"), nullptr) << "keys compare exactly";
}

TEST(AnalyticsTagsParserTest, SaysEachOddPieceWithItsLineAndKeepsWhatCanStillBeUsed) {
    // One change to the good file and what must follow from it: from is replaced by to, and line
    // is where the problem is reported, unused when no problem is expected.
    struct Case {
        const char* from;
        const char* to;
        QString problem; // empty: none
        int line;
        QString endpoint;
        QString pages;
    };
    const QString noEndpoint;
    const Case cases[] = {
        {"analytics>\n", "tags>\n", "the root element is <tags>, not <analytics>", 2, ENDPOINT, BOTH_PAGES},
        {"siteId=\"7\"", "siteId=\"dernier-feu\"",
         "<site> siteId=\"dernier-feu\" is not a positive integer: nothing is reported", 3, noEndpoint,
         BOTH_PAGES},
        {"siteId=\"7\"", "siteId=\"0\"", "<site> siteId=\"0\" is not a positive integer: nothing is reported",
         3, noEndpoint, BOTH_PAGES},
        {"siteId=\"7\"", "siteId=\"+7\"",
         "<site> siteId=\"+7\" is not a positive integer: nothing is reported", 3, noEndpoint, BOTH_PAGES},
        {"siteId=\"7\"", "siteId=\"99999999999\"",
         "<site> siteId=\"99999999999\" is not a positive integer: nothing is reported", 3, noEndpoint,
         BOTH_PAGES},
        {"siteId=\"7\"", "", "<site> siteId=\"\" is not a positive integer: nothing is reported", 3,
         noEndpoint, BOTH_PAGES},
        {"https://stats.example.org/", "ftp://stats.example.org/",
         "<site> url=\"ftp://stats.example.org/\" is not an http or https address: nothing is reported", 3,
         noEndpoint, BOTH_PAGES},
        {"https://stats.example.org/", "stats.example.org",
         "<site> url=\"stats.example.org\" is not an http or https address: nothing is reported", 3,
         noEndpoint, BOTH_PAGES},
        // Analytics off, as shipped: no collector, and no fault.
        {"https://stats.example.org/", "", "", 0, noEndpoint, BOTH_PAGES},
        {"https://stats.example.org/", "https://stats.example.org/counts", "", 0,
         "https://stats.example.org/counts/matomo.php", BOTH_PAGES},
        {"matomo.php", "https://elsewhere.example.org/matomo.php",
         "<settings> path=\"https://elsewhere.example.org/matomo.php\" is not a path relative to the site "
         "address: "
         "nothing is reported",
         7, noEndpoint, BOTH_PAGES},
        {"matomo.php", "matomo.php?idsite=9",
         "<settings> path=\"matomo.php?idsite=9\" is not a path relative to the site address: nothing is "
         "reported",
         7, noEndpoint, BOTH_PAGES},
        {"matomo.php", "",
         "<settings> path=\"\" is not a path relative to the site address: nothing is reported", 7,
         noEndpoint, BOTH_PAGES},
        {"  <settings path=\"matomo.php\"/>\n", "", "no <settings>: nothing is reported", 2, noEndpoint,
         BOTH_PAGES},
        {"</analytics>", "<settings path=\"other.php\"/></analytics>", "a second <settings> is left out", 8,
         ENDPOINT, BOTH_PAGES},
        {"</analytics>", "<site url=\"https://other.example.org/\" siteId=\"1\"/></analytics>",
         "a second <site> is left out", 8, ENDPOINT, BOTH_PAGES},
        {"<page key=\"intro\"", "<page", "a <page> without key is left out", 4, ENDPOINT, "about=3 / about"},
        {"key=\"about\"", "key=\"intro\"", "page key \"intro\" comes twice: the entry of line 4 is kept", 5,
         ENDPOINT, "intro=2 / intro"},
        {" name=\"about\"", "", "<page> key=\"about\" has no name: its key is reported", 5, ENDPOINT,
         BOTH_PAGES},
        {"level2=\"3\"", "level2=\"three\"",
         "<page> key=\"about\" level2=\"three\" is not a positive integer: the page is reported without its "
         "group",
         5, ENDPOINT, "intro=2 / intro about=about"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        QByteArray text = TAGS;
        // Without this, a piece no longer found in TAGS would leave the text unchanged, and the
        // case would test the good file.
        ASSERT_TRUE(text.contains(c.from));
        // Replaces every occurrence, which the first case needs: the opening and closing root tags
        // are renamed together, so the XML stays well formed.
        text.replace(c.from, c.to);
        std::vector<ReadProblemVO> problems;
        const auto tags = AnalyticsTagsParser::parse(text, "tags.xml", &problems);
        // Even with a fault inside, a well-formed file gives tags; what is missing shows in the
        // endpoint and the pages.
        ASSERT_TRUE(tags);
        if (c.problem.isEmpty()) {
            EXPECT_TRUE(problems.empty()) << problems.front().describe().toStdString();
        } else {
            ASSERT_EQ(problems.size(), 1u) << problems.back().describe().toStdString();
            EXPECT_EQ(problems[0].describe(), "tags.xml:" + QString::number(c.line) + ": " + c.problem);
        }
        EXPECT_EQ(tags->endpoint(), c.endpoint);
        EXPECT_EQ(pagesOf(*tags), c.pages);
    }
}

TEST(AnalyticsTagsParserTest, AFileThatIsNotWellFormedGivesNothingAndSaysWhere) {
    for (const QByteArray& text :
         {QByteArray(), QByteArray("<analytics>\n  <site url=\"x\"\n</analytics>")}) {
        std::vector<ReadProblemVO> problems;
        EXPECT_FALSE(AnalyticsTagsParser::parse(text, "tags.xml", &problems));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "tags.xml");
        EXPECT_EQ(problems[0].line, text.isEmpty() ? 1 : 3) << problems[0].describe().toStdString();
    }
}

TEST(AnalyticsTagsParserTest, LatinOneNamesAreReadAndTheLinesAfterThemStayRight) {
    // Each accented letter is one byte of the file but two of what the reader parses.
    const QByteArray text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<analytics><site url=\"https://stats.example.org/\" siteId=\"7\">\n"
        "<page key=\"fin\" name=\"\xc9t\xe9 \xe0 l'\xe9tabli, d\xe9j\xe0 fini, o\xf9 l'\xe9"
        "clat s'\xe9teint \xe0 "
        "l'\xe2tre\" level2=\"2\"/>\n"
        "<page/>\n"
        "</site><settings path=\"matomo.php\"/></analytics>\n";
    std::vector<ReadProblemVO> problems;
    const auto tags = AnalyticsTagsParser::parse(text, "tags.xml", &problems);
    ASSERT_TRUE(tags);
    // The page without a key is left out of the list, so only the accented one counts.
    ASSERT_EQ(tags->pages.size(), 1u);
    EXPECT_EQ(tags->pages[0].name,
              QString::fromUtf8("Été à l'établi, déjà fini, où l'éclat s'éteint à l'âtre"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].describe(), "tags.xml:4: a <page> without key is left out");
}

TEST(AnalyticsTagsParserTest, PageAddressesCarryTheKeyPercentEncoded) {
    AnalyticsTagsVO tags;
    tags.siteUrl = "https://stats.example.org/doc/";
    // The slash and the question mark in the key must be escaped as %2F and %3F; left as they are,
    // they would begin a new path segment and a query. The name "odd" and the level play no part
    // in the address.
    const AnalyticsPageVO page{"a key/with?odd&signs", "odd", 2};
    EXPECT_EQ(tags.pageAddress(page), "https://stats.example.org/doc/a%20key%2Fwith%3Fodd%26signs");
}
} // namespace
