#include "common/OptionsTable.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {
using Entry = OptionsTable::Entry;

// Values in words, "empty" and "none" for no text.
QString shown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("empty") : text;
}
QString shown(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(int number) {
    return QString::number(number);
}
QString shown(double number) {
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
    return std::visit([](const auto& alternative) { return shown(alternative); }, value);
}

std::string shownOf(const Entry& entry) {
    return shown(OptionsTable::valueOf(entry)).toStdString();
}

const Entry* entryOf(const QString& element) {
    for (const Entry& entry : OptionsTable::entries()) {
        if (entry.element && element == QLatin1String(entry.element))
            return &entry;
    }
    return nullptr;
}

class OptionsTableTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceUtils::setMobileOverride(false); }
    void TearDown() override {
        Options::resetToBuiltIn();
        DeviceUtils::setMobileOverride(std::nullopt);
    }
};

TEST_F(OptionsTableTest, NamesAndElementsAreUniqueAndValuesHoldTheirFieldsType) {
    std::set<QString> names;
    std::set<QString> elements;
    for (const Entry& entry : OptionsTable::entries()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        if (entry.element) {
            EXPECT_TRUE(elements.insert(entry.element).second) << entry.element;
        }
        EXPECT_EQ(entry.builtIn.index(), entry.field.index()) << entry.name;
        if (entry.device.applies) {
            EXPECT_EQ(entry.device.value.index(), entry.field.index()) << entry.name;
        }
    }
}

TEST_F(OptionsTableTest, AFileChangesTheFieldsAndResetPutsBackEveryBuiltInValue) {
    for (const Entry& entry : OptionsTable::entries())
        EXPECT_EQ(OptionsTable::valueOf(entry), entry.builtIn)
            << entry.name << " before any file: " << shownOf(entry);
    Options::useRTMP = false;
    ASSERT_TRUE(Options::applyText("<options><videosBitRates>5</videosBitRates></options>"));
    EXPECT_EQ(Options::videosBitRates, QList<int>({5}));
    EXPECT_FALSE(Options::pauseWhenSwitching) << "absent flag";
    Options::resetToBuiltIn();
    for (const Entry& entry : OptionsTable::entries())
        EXPECT_EQ(OptionsTable::valueOf(entry), entry.builtIn)
            << entry.name << " after the reset: " << shownOf(entry);
}

TEST_F(OptionsTableTest, EachKindAndRuleReadsItsValue) {
    struct Case {
        const char* element;
        std::optional<const char*> text; // none: the element is absent
        bool mobile;
        QString expected;
    };
    const Case cases[] = {
        {"photosBaseURL", "http://h/photo", false, "http://h/photo/"},
        {"photosBaseURL", "", false, "media/photo/"},
        {"videosBaseURL", std::nullopt, false, "media/video/"},
        {"videosBitRates", " 5 , x,7", false, "5,0,7"},
        {"videosBitRates", "   ", false, "300,1000,2000,3000"},
        {"videosBitRates", "5", true, "1000"},
        {"panSpeed", "5", true, "3"},
        {"panSpeed", "5", false, "5"},
        {"hideCursor", "true", false, "true"},
        {"hideCursor", "TRUE", false, "false"},
        {"pauseWhenSwitching", std::nullopt, false, "false"},
        {"firstChapter", "-2.9", false, "-2"},
        {"firstChapter", "1e1", false, "10"},
        {"firstChapter", "99999999999", false, "2147483647"},
        {"firstSection", "abc", false, "0"},
        {"waveformPointsFrequency", "2.5", false, "2"},
        {"waveformPointsFrequency", "-1", false, "4"},
        {"waveformVisibleDuration", "12.5", false, "12.5"},
        {"waveformVisibleDuration", "abc", false, "45"},
        {"waveformVisibleDuration", std::nullopt, false, "45"},
        {"amplitudeFactor", "", false, "0.7"},
        {"amplitudeFactor", "0", false, "0"},
        {"amplitudeFactor", "abc", false, "not a number"},
        {"panDeceleration", " +.5 ", false, "0.5"},
        {"panDeceleration", "1,5", false, "not a number"},
        {"audioMin", std::nullopt, false, "0"},
        {"language", "", false, "none"},
        {"language", "en", false, "en"},
        {"beaconURL", std::nullopt, false, "empty"},
    };
    for (const Case& c : cases) {
        const QString label =
            QString("%1 %2%3").arg(c.element, c.text.value_or("(absent)"), c.mobile ? " mobile" : "");
        const Entry* entry = entryOf(c.element);
        ASSERT_NE(entry, nullptr) << label.toStdString();
        const QString file = c.text ? QString("<options><%1>%2</%1></options>").arg(c.element, *c.text)
                                    : QString("<options/>");
        DeviceUtils::setMobileOverride(c.mobile);
        ASSERT_TRUE(Options::applyText(file.toUtf8())) << label.toStdString();
        EXPECT_EQ(shown(OptionsTable::valueOf(*entry)).toStdString(), c.expected.toStdString())
            << label.toStdString();
        Options::resetToBuiltIn();
    }
}

} // namespace
