/*
 * Checks the options table from three sides: its entries against each other, the values that
 * Options::applyText puts into the fields for many texts, and the documentation page and shipped
 * file against the table. The shown and typeOf overloads turn values and types into the page's own
 * words, so that table and page can be compared as plain text. Option fields are class-wide and
 * keep what was last read, so the fixture resets them after each test and the long case loop
 * resets them after each case.
 */
#include "common/OptionsTable.h"
#include "ClassWideSettingsGuard.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>

namespace {
using Entry = OptionsTable::Entry;

// Values and types as docs/options.md writes them.
QString shown(const QString& text) {
    // An empty text is "empty", while an optional without a value is "none": the cases below
    // expect "none" for an empty language and "empty" for an absent beaconURL.
    return text.isEmpty() ? QStringLiteral("empty") : text;
}
// Pass a QString for text, not a string literal: a literal is a pointer, which converts to bool in
// preference to QString and would land here.
QString shown(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(int number) {
    return QString::number(number);
}
QString shown(double number) {
    // QString::number writes six significant digits at most, without trailing zeros, so 0.5 gives
    // "0.5" and 10 gives "10".
    return std::isnan(number) ? QStringLiteral("not a number") : QString::number(number);
}
QString shown(const QList<int>& numbers) {
    QStringList pieces;
    for (const int number : numbers)
        pieces << QString::number(number);
    return pieces.join(',');
}
QString shown(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("none"));
}
QString shown(const OptionsTable::Value& value) {
    // Picks the overload for the type the value holds. A type added to the variant needs its own
    // overload above this one; without it the value could convert back to a Value and call this
    // function again without end.
    return std::visit([](const auto& alternative) { return shown(alternative); }, value);
}

std::string shownOf(const Entry& entry) {
    return shown(OptionsTable::valueOf(entry)).toStdString();
}

// The typeOf overloads for pointers go by the static type of the pointer alone and never read
// through it, which is why the parameter has no name.
QString typeOf(const QString*) {
    return "text";
}
QString typeOf(const bool*) {
    return "flag";
}
QString typeOf(const int*) {
    return "integer";
}
QString typeOf(const double*) {
    return "number";
}
QString typeOf(const QList<int>*) {
    return "integer list";
}
QString typeOf(const std::optional<QString>*) {
    return "optional text";
}
QString typeOf(const Entry& entry) {
    // The field is a variant of pointers to the option variables, so the pointer type held there
    // tells the option's type.
    return std::visit([](const auto* field) { return typeOf(field); }, entry.field);
}

QString fileText(const QString& relativePath) {
    QFile file(QStringLiteral(QEL_SOURCE_DIR "/") + relativePath);
    // Not an ASSERT, because that needs a function returning void. If the file does not open, the
    // failure is recorded and the callers go on with an empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The lines under a "## " heading of the page, up to the next one.
QStringList section(const QString& page, const QString& heading) {
    const QStringList lines = page.split('\n');
    const qsizetype start = lines.indexOf("## " + heading);
    EXPECT_GE(start, 0) << heading.toStdString();
    QStringList found;
    // A missing heading gives -1, and without the start >= 0 test the loop would then collect
    // lines from the top of the page. A "### " heading does not end the section, as its third
    // character is not a space.
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].startsWith("## "); ++i)
        found << lines[i];
    return found;
}

// A cell without the backticks of a code span that fills it.
QString plain(const QString& cell) {
    const QString trimmed = cell.trimmed();
    // The size test keeps a lone backtick from counting as both the opening and the closing one.
    if (trimmed.size() >= 2 && trimmed.startsWith('`') && trimmed.endsWith('`'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// The rows of a section's tables whose first cell is a code span, as plain cells.
std::vector<QStringList> rows(const QStringList& lines) {
    std::vector<QStringList> found;
    for (const QString& line : lines) {
        // Header and divider rows have no backtick in this place, so they drop out here.
        if (!line.startsWith("| `"))
            continue;
        QStringList cells;
        // The split leaves an empty piece before the first bar and whatever follows the last one.
        // For "| `panSpeed` | number | `1` |" it gives five pieces and there are four bars, so
        // mid(1, 3) keeps the three cells.
        for (const QString& cell : line.split('|').mid(1, line.count('|') - 1))
            cells << plain(cell);
        found.push_back(cells);
    }
    return found;
}

QByteArray xmlBlock(const QStringList& lines) {
    const qsizetype start = lines.indexOf("```xml");
    // Searched from after the opening line, so that the closing fence of an earlier block is not
    // taken.
    const qsizetype end = lines.indexOf("```", start + 1);
    EXPECT_TRUE(start >= 0 && end > start) << "an xml block";
    return lines.mid(start + 1, end - start - 1).join('\n').toUtf8();
}

const Entry* entryOf(const QString& element) {
    for (const Entry& entry : OptionsTable::entries()) {
        // Entries that are not read from the file have a null element, so that is tested before
        // the comparison. An unknown name gives a null pointer, which the tests check for.
        if (entry.element && element == QLatin1String(entry.element))
            return &entry;
    }
    return nullptr;
}

// Name (the element, or the field's name for what the player sets), type, built-in.
std::vector<QStringList> tableRows(bool readFromTheFile) {
    std::vector<QStringList> found;
    for (const Entry& entry : OptionsTable::entries()) {
        // Splits the table into the same two groups as the page's sections: entries with an
        // element, and entries without one.
        if (bool(entry.element) == readFromTheFile)
            found.push_back(
                {entry.element ? entry.element : entry.name, typeOf(entry), shown(entry.builtIn)});
    }
    return found;
}

// One line "name | type | built-in" a row, for a readable difference.
std::string firstThreeCells(const std::vector<QStringList>& someRows) {
    QStringList lines;
    for (const QStringList& cells : someRows)
        lines << cells.mid(0, 3).join(" | ");
    return lines.join('\n').toStdString();
}

class OptionsTableTest : public ::testing::Test {
protected:
    // Forces desktop, since on mobile some options take a device value in place of the one in the
    // file, and QEL_MOBILE could be set where the tests run.
    void SetUp() override { DeviceUtils::setMobileOverride(false); }
    void TearDown() override { ClassWideSettingsGuard::reset(); }
};

TEST_F(OptionsTableTest, NamesAndElementsAreUniqueAndValuesHoldTheirFieldsType) {
    std::set<QString> names;
    std::set<QString> elements;
    for (const Entry& entry : OptionsTable::entries()) {
        // insert gives false in second when the name is already in the set, so a duplicate is
        // reported at its second appearance.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        if (entry.element) {
            EXPECT_TRUE(elements.insert(entry.element).second) << entry.element;
        }
        // Compares positions in two variants, one of values and one of pointers. This says that
        // the types agree as long as both variants list their types in the same order.
        EXPECT_EQ(entry.builtIn.index(), entry.field.index()) << entry.name;
        // The device value has a meaning just for entries where it applies, so its type is not
        // checked elsewhere.
        if (entry.device.applies) {
            EXPECT_EQ(entry.device.value.index(), entry.field.index()) << entry.name;
        }
    }
}

TEST_F(OptionsTableTest, AFileChangesTheFieldsAndResetPutsBackEveryBuiltInValue) {
    for (const Entry& entry : OptionsTable::entries())
        EXPECT_EQ(OptionsTable::valueOf(entry), entry.builtIn)
            << entry.name << " before any file: " << shownOf(entry);
    // Assigned directly and not through a file, so that the reset is also shown to cover a field
    // changed by code.
    Options::useRTMP = false;
    ASSERT_TRUE(Options::applyText("<options><videosBitRates>5</videosBitRates></options>"));
    EXPECT_EQ(Options::videosBitRates, QList<int>({5}));
    EXPECT_FALSE(Options::pauseWhenSwitching) << "absent flag";
    Options::resetToBuiltIn();
    for (const Entry& entry : OptionsTable::entries())
        EXPECT_EQ(OptionsTable::valueOf(entry), entry.builtIn)
            << entry.name << " after the reset: " << shownOf(entry);
}

TEST_F(OptionsTableTest, EachKindAndRuleReadsItsValueAndSaysWhatIsOdd) {
    // The common ending of the refusals of a base address; each case puts its element and the
    // refused text in front.
    const QString refused =
        " is not an http, https or rtmp address nor a folder under media/: the built-in value is used";
    struct Case {
        const char* element;
        // Absent and empty are different inputs: none gives a file without the element, and ""
        // gives the element with nothing in it.
        std::optional<const char*> text; // none: the element is absent
        bool mobile;
        QString expected;
        QString problem = {}; // the start of what is said; empty: nothing
    };
    // Base addresses gain a final slash. In a list, " 5 , x,7" keeps 5 and 7 and reports x, while
    // "0,-3,1.5,99999999999" has no usable entry and falls back to the built-in list. Whole
    // numbers are cut towards zero: "-2.9" gives -2, and "1e1" gives 10. The limits 5 and 600 are
    // themselves accepted for the visible duration, but 4.99 and 600.5 are not. On mobile, "5" for
    // panSpeed gives 3, the device value. Blank text gives the built-in value silently for
    // numbers, lists and addresses.
    const Case cases[] = {
        {"photosBaseURL", "http://h/photo", false, "http://h/photo/"},
        {"photosBaseURL", "", false, "media/photo/"},
        {"photosBaseURL", "HTTPS://h/photo/", false, "HTTPS://h/photo/"},
        {"photosBaseURL", "media/pictures", false, "media/pictures/"},
        {"videosBaseURL", std::nullopt, false, "media/video/"},
        {"videosBaseURL", "rtmp://h/cfx/st", false, "rtmp://h/cfx/st/"},
        // Only the web, a streaming server and the media folder beside the player: any
        // other address would have the media engine open a file or a service of the machine.
        {"photosBaseURL", "ftp://h/photo", false, "media/photo/",
         "<photosBaseURL> \"ftp://h/photo\"" + refused},
        {"videosBaseURL", "file:///srv/video", false, "media/video/",
         "<videosBaseURL> \"file:///srv/video\"" + refused},
        {"videosBaseURL", "rtmpt://h/cfx/st/", false, "media/video/",
         "<videosBaseURL> \"rtmpt://h/cfx/st/\"" + refused},
        {"videosBaseURL", "http:///video/", false, "media/video/",
         "<videosBaseURL> \"http:///video/\"" + refused},
        {"audiosBaseURL", "/srv/audio/", false, "media/audio/", "<audiosBaseURL> \"/srv/audio/\"" + refused},
        {"audiosBaseURL", "C:/media/audio", false, "media/audio/",
         "<audiosBaseURL> \"C:/media/audio\"" + refused},
        {"audiosBaseURL", "../audio/", false, "media/audio/", "<audiosBaseURL> \"../audio/\"" + refused},
        {"audiosBaseURL", "media/../../audio/", false, "media/audio/",
         "<audiosBaseURL> \"media/../../audio/\"" + refused},
        {"audiosBaseURL", "media/%2e%2e/audio/", false, "media/audio/",
         "<audiosBaseURL> \"media/%2e%2e/audio/\"" + refused},
        {"audiosBaseURL", "media\\..\\audio", false, "media/audio/",
         "<audiosBaseURL> \"media\\..\\audio\"" + refused},
        {"audiosBaseURL", "sounds/", false, "media/audio/", "<audiosBaseURL> \"sounds/\"" + refused},
        {"videosBitRates", " 5 , x,7", false, "5,7",
         "<videosBitRates> \" 5 , x,7\" has the entry \"x\", not a positive whole number: it is skipped"},
        {"videosBitRates", "0,-3,1.5,99999999999", false, "300,1000,2000,3000",
         "<videosBitRates> \"0,-3,1.5,99999999999\" has the entry \"0\""},
        {"videosBitRates", "   ", false, "300,1000,2000,3000"},
        {"videosBitRates", "5", true, "1000"},
        {"panSpeed", "5", true, "3"},
        {"panSpeed", "5", false, "5"},
        {"panSpeed", "inf", false, "1",
         "<panSpeed> \"inf\" is not a finite number: the built-in value is used"},
        {"hideCursor", "true", false, "true"},
        {"hideCursor", "TRUE", false, "false"},
        {"pauseWhenSwitching", std::nullopt, false, "false"},
        {"firstChapter", "-2.9", false, "-2"},
        {"firstChapter", "1e1", false, "10"},
        {"firstChapter", "99999999999", false, "0",
         "<firstChapter> \"99999999999\" is not a whole number that fits: the built-in value is used"},
        {"firstSection", "abc", false, "0", "<firstSection> \"abc\" is not a whole number that fits"},
        {"waveformPointsFrequency", "2.5", false, "2"},
        {"waveformPointsFrequency", "-1", false, "4"},
        {"waveformVisibleDuration", "12.5", false, "12.5"},
        {"waveformVisibleDuration", "abc", false, "45",
         "<waveformVisibleDuration> \"abc\" is not a finite number"},
        {"waveformVisibleDuration", std::nullopt, false, "45"},
        {"waveformVisibleDuration", " ", false, "45"},
        {"waveformVisibleDuration", "5", false, "5"},
        {"waveformVisibleDuration", "600", false, "600"},
        {"waveformVisibleDuration", "0.000001", false, "45",
         "<waveformVisibleDuration> \"0.000001\" is outside 5 to 600: the built-in value is used"},
        {"waveformVisibleDuration", "4.99", false, "45",
         "<waveformVisibleDuration> \"4.99\" is outside 5 to 600"},
        {"waveformVisibleDuration", "600.5", false, "45", "<waveformVisibleDuration> \"600.5\" is outside"},
        {"waveformVisibleDuration", "0", false, "45", "<waveformVisibleDuration> \"0\" is outside 5 to 600"},
        {"waveformVisibleDuration", "-45", false, "45", "<waveformVisibleDuration> \"-45\" is outside"},
        {"waveformVisibleDuration", "1e999", false, "45",
         "<waveformVisibleDuration> \"1e999\" is not a finite number: the built-in value is used"},
        {"amplitudeFactor", "", false, "0.7"},
        {"amplitudeFactor", "0", false, "0"},
        {"amplitudeFactor", "abc", false, "0.7", "<amplitudeFactor> \"abc\" is not a finite number"},
        {"amplitudeFactor", "NaN", false, "0.7", "<amplitudeFactor> \"NaN\" is not a finite number"},
        {"panDeceleration", " +.5 ", false, "0.5"},
        {"panDeceleration", "1,5", false, "0.1", "<panDeceleration> \"1,5\" is not a finite number"},
        {"audioMin", std::nullopt, false, "0"},
        {"language", "", false, "none"},
        {"language", "en", false, "en"},
        {"beaconURL", std::nullopt, false, "empty"},
    };
    for (const Case& c : cases) {
        // The three texts go into one arg call on purpose: the case "media/%2e%2e/audio/" contains
        // "%2", which a later chained call would take for a place marker.
        const QString label =
            QString("%1 %2%3").arg(c.element, c.text.value_or("(absent)"), c.mobile ? " mobile" : "");
        const Entry* entry = entryOf(c.element);
        ASSERT_NE(entry, nullptr) << label.toStdString();
        const QString file = c.text ? QString("<options>\n<%1>%2</%1></options>").arg(c.element, *c.text)
                                    : QString("<options/>");
        // Set before the file is applied, as the outcome depends on it, and set for each case, so
        // that a mobile case does not affect the next one.
        DeviceUtils::setMobileOverride(c.mobile);
        std::vector<ReadProblemVO> problems;
        ASSERT_TRUE(Options::applyText(file.toUtf8(), "o.xml", &problems)) << label.toStdString();
        EXPECT_EQ(shown(OptionsTable::valueOf(*entry)).toStdString(), c.expected.toStdString())
            << label.toStdString();
        if (c.problem.isEmpty()) {
            // The message is evaluated just when the expectation fails, which means the list has a
            // first element to read.
            EXPECT_TRUE(problems.empty()) << label.toStdString() << ": " << problems[0].message.toStdString();
        } else {
            ASSERT_FALSE(problems.empty()) << label.toStdString();
            // Compares the start of the first problem, so a case may give a shortened message, and
            // a text with several bad entries, such as "0,-3,1.5,99999999999", is checked by its
            // first.
            EXPECT_TRUE(problems[0].message.startsWith(c.problem)) << problems[0].message.toStdString();
            EXPECT_EQ(problems[0].line, 2) << label.toStdString();
        }
        // Puts the fields back so that the next case starts from the built-in values and not from
        // this case's result.
        Options::resetToBuiltIn();
    }
}

TEST_F(OptionsTableTest, AnotherRootIsSaidAndItsOptionsStillRead) {
    std::vector<ReadProblemVO> problems;
    ASSERT_TRUE(Options::applyText("<settings><panSpeed>4</panSpeed></settings>", "o.xml", &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "the root element is <settings>, not <options>");
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_DOUBLE_EQ(Options::panSpeed, 4);
}

TEST_F(OptionsTableTest, ThePageListsEveryOptionWithItsTypeAndBuiltInValue) {
    const QString page = fileText("docs/options.md");
    // Compared as joined lines, so the order counts as well: the page must list the options in the
    // order of the table.
    EXPECT_EQ(firstThreeCells(rows(section(page, "The options"))), firstThreeCells(tableRows(true)));
    EXPECT_EQ(firstThreeCells(rows(section(page, "Set by the player"))), firstThreeCells(tableRows(false)));
}

TEST_F(OptionsTableTest, ThePageGivesTheRangeOfEachOptionKeptToOne) {
    const std::vector<QStringList> described = rows(section(fileText("docs/options.md"), "The options"));
    int ranged = 0;
    for (const Entry& entry : OptionsTable::entries()) {
        if (entry.rule != OptionsTable::Rule::BuiltInOutsideRange)
            continue;
        ++ranged;
        const auto row = std::find_if(described.begin(), described.end(), [&](const QStringList& cells) {
            // value(0) gives an empty string for a row without cells, where an index would be out
            // of range.
            return cells.value(0) == entry.element;
        });
        ASSERT_NE(row, described.end()) << entry.element;
        // For waveformVisibleDuration this gives "5 to 600", which the fourth cell of its row must
        // contain word for word.
        const QString range = QString("%1 to %2").arg(entry.range.lowest).arg(entry.range.highest);
        EXPECT_TRUE(row->value(3).contains(range)) << entry.element << ": " << row->value(3).toStdString();
    }
    // Without this the test would pass with nothing checked if no entry had the range rule.
    EXPECT_GT(ranged, 0);
}

TEST_F(OptionsTableTest, ThePagesExampleReadsAsThePageSays) {
    const QStringList example = section(fileText("docs/options.md"), "Example");
    std::vector<ReadProblemVO> problems;
    ASSERT_TRUE(Options::applyText(xmlBlock(example), "options.md", &problems));
    // Lists each problem as its own failure, so that one run shows them all.
    for (const ReadProblemVO& problem : problems)
        ADD_FAILURE() << problem.describe().toStdString();
    const std::vector<QStringList> readsAs = rows(example);
    // Keeps the loop below from passing on an empty or much shortened table, for instance if the
    // rows no longer begin with a code span.
    ASSERT_GE(readsAs.size(), 10u);
    for (const QStringList& cells : readsAs) {
        const Entry* entry = entryOf(cells.value(0));
        ASSERT_NE(entry, nullptr) << cells.value(0).toStdString();
        // In this section the second cell holds the value that the example reads as, not the type
        // as in the tables of options.
        EXPECT_EQ(shown(OptionsTable::valueOf(*entry)).toStdString(), cells.value(1).toStdString())
            << entry->element;
    }
}

TEST_F(OptionsTableTest, TheShippedFileReadsAndNamesOnlyOptionsOfTheTable) {
    const QByteArray shipped = fileText("data/qel-options.xml").toUtf8();
    std::vector<ReadProblemVO> problems;
    ASSERT_TRUE(Options::applyText(shipped, "qel-options.xml", &problems));
    for (const ReadProblemVO& problem : problems)
        ADD_FAILURE() << problem.describe().toStdString();
    EXPECT_EQ(Options::videosBaseURL, "rtmp://127.0.0.1:1935/cfx/st/");
    // The file is parsed a second time on its own to get at the element names, which the fields
    // filled by applyText do not show.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(shipped.constData(), size_t(shipped.size())));
    int named = 0;
    // By default pugixml drops comments and the white space between elements, so neither reaches
    // the name lookup.
    for (const pugi::xml_node& child : document.document_element().children()) {
        EXPECT_NE(entryOf(child.name()), nullptr) << child.name();
        ++named;
    }
    // A lower bound, so that a file with few or no options left in it does not pass unnoticed.
    EXPECT_GE(named, 20);
}
} // namespace
