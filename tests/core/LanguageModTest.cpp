/*
 * Checks how the language of a run is chosen, stored and turned into texts. The choice goes by
 * precedence: a language picked for this run, then the index stored in the shared record, then the
 * system language, then the first language added. LanguageMod is static, so the fixture resets it
 * on both sides of a test.
 */
#include "core/LanguageMod.h"
#include "LogCapture.h"
#include "TestStage.h"
#include "core/LoadLanguageParser.h"
#include "engine/io/SharedObject.h"

#include <gtest/gtest.h>

struct LanguageModTest : ::testing::Test {
    LanguageModTest() { LanguageMod::reset(); }
    ~LanguageModTest() override { LanguageMod::reset(); }

    // The order matters: languages can be added only after initialize, and load chooses among
    // those already added. Their order fixes the stored index, 0 for en and 1 for fr.
    void start(const QString& systemLanguage) {
        LanguageMod::setSystemLanguage(systemLanguage);
        LanguageMod::initialize(record);
        LanguageMod::addLanguage("English", "en");
        LanguageMod::addLanguage("Français", "fr");
        LanguageMod::load();
    }

    TestStage ts;
    std::shared_ptr<SharedObject> record = SharedObject::getLocal("QEL_SO");
};

TEST_F(LanguageModTest, SystemLanguageChoosesAndIsWrittenToTheRecord) {
    struct Case {
        QString system;
        QString chosen;
        int written;
    };
    // "de" is not offered, so the choice falls back to the first language, index 0.
    for (const Case& c : {Case{"de", "en", 0}, Case{"fr", "fr", 1}, Case{"en", "en", 0}}) {
        // The record outlives a pass of the loop; an index left by the previous case would win
        // over the system language.
        record->remove("language");
        start(c.system);
        EXPECT_EQ(LanguageMod::getLanguage(), c.chosen) << c.system.toStdString();
        EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("language").toInt(), c.written);
    }
}

TEST_F(LanguageModTest, AStoredIndexWinsOverTheSystemLanguage) {
    record->setValue("language", 1);
    start("en");
    EXPECT_EQ(LanguageMod::getLanguage(), "fr");
}

TEST_F(LanguageModTest, ALanguageChosenForThisRunWinsAndLeavesTheRecordAsLoadLeftIt) {
    struct Case {
        std::optional<int> stored;
        QString system;
        QString run;
        int recorded;
    };
    // The last number is what load leaves in the record, whatever is picked afterwards. In the
    // first case load finds nothing stored, takes fr from the system and writes 1; picking en for
    // the run then changes the language but not that 1.
    for (const Case& c : {Case{std::nullopt, "fr", "en", 1}, Case{std::nullopt, "de", "fr", 0},
                          Case{0, "fr", "fr", 0}, Case{1, "en", "en", 1}}) {
        record->remove("language");
        if (c.stored)
            record->setValue("language", *c.stored);
        start(c.system);
        EXPECT_TRUE(LanguageMod::chooseForThisRun(c.run));
        EXPECT_EQ(LanguageMod::getLanguage(), c.run) << c.system.toStdString() << " " << c.run.toStdString();
        EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("language").toInt(), c.recorded)
            << c.system.toStdString() << " " << c.run.toStdString();
    }
}

TEST_F(LanguageModTest, ALanguageNotOfferedIsLoggedAndChangesNothing) {
    start("fr");
    LogCapture log;
    EXPECT_FALSE(LanguageMod::chooseForThisRun("de"));
    EXPECT_TRUE(log.contains("[LanguageMod] no such language: de"));
    EXPECT_EQ(LanguageMod::getLanguage(), "fr");
}

TEST_F(LanguageModTest, OperationsBeforeInitializeFailWithTheirMessage) {
    LogCapture log;
    // Called without initialize: the language is dropped and only the message remains.
    LanguageMod::addLanguage("English", "en");
    EXPECT_TRUE(log.contains("[LanguageMod] error, the language has to be initialized first!"));
    EXPECT_TRUE(LanguageMod::getLanguages().empty());
}

TEST_F(LanguageModTest, SectionTextsTakeTheGlobalTextsOverTheirOwn) {
    start("en");
    // Both maps define quit. The global "Quit" replaces the section's "Leave", and a section
    // without texts of its own gets the global ones alone.
    LanguageMod::setLanguageData({{"doc", QVariantMap{{"title", "Doc"}, {"quit", "Leave"}}},
                                  {"global", QVariantMap{{"quit", "Quit"}}}});
    EXPECT_TRUE(LanguageMod::isReady);
    EXPECT_EQ(LanguageMod::getSectionLanguage("unknown"), (QVariantMap{{"quit", "Quit"}}));
    EXPECT_EQ(LanguageMod::getSectionLanguage("doc"), (QVariantMap{{"title", "Doc"}, {"quit", "Quit"}}));
}

TEST(LoadLanguageParser, ReadsSectionsAndReportsUnreadableText) {
    LoadLanguageParser parser;
    const QVariantMap texts = parser.parseData("global:\n  quit: Quit\ndoc:\n  title: \"Le fil\"\n");
    EXPECT_EQ(texts.value("doc").toMap().value("title"), "Le fil");
    EXPECT_EQ(texts.value("global").toMap().value("quit"), "Quit");
    LogCapture log;
    // Broken syntax and a well-formed list at the top level are treated alike: an empty map comes
    // back, and the two calls together log two lines.
    EXPECT_TRUE(parser.parseData("a: [unclosed").isEmpty());
    EXPECT_TRUE(parser.parseData("- just\n- a list\n").isEmpty());
    EXPECT_EQ(log.lines().size(), 2);
}
