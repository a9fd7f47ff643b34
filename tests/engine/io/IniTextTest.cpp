/*
 * Holds IniText to the INI dialect of QSettings, in both directions. One table of difficult keys
 * and values is written by QSettings and read by IniText, then written by IniText and read by
 * QSettings and by IniText itself. A second test feeds in lines that do not belong in a record and
 * checks the values kept and the problems reported.
 */
#include "engine/io/IniText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Keys and values that QSettings escapes, quotes or reads in a way of its own.
const IniText::Values AWKWARD = {
    {"visitorId", "0123456789abcdef"},
    {"muted", "true"},
    {"volume", "0.4"},
    {"empty", ""},
    {"list", "a,b"},
    {"quotes", "say \"hi\"\\ ;x=y"},
    {"spaces", " before and after "},
    {"inner", "two  spaces"},
    {"lines", "a\nb\tc\rd"},
    {"control", "\x01"
                "abc\x1f"
                "7"},
    {"at", "@Variant(x)"},
    {"ats", "@@"},
    {"accents", QString::fromUtf8("é€😀")},
    {"Key With Space", "v"},
    {"per%cent=", "v"},
    {QString::fromUtf8("clé"), "v"},
    {QString::fromUtf8("κλειδί"), "v"},
};

// For a failure's message: the values as the record would hold them.
std::string textOf(const IniText::Values& values) {
    return IniText::write(values).toStdString();
}

struct IniTextTest : ::testing::Test {
    QTemporaryDir folder;
    QString file() const { return folder.filePath("QEL_SO.ini"); }
};

TEST_F(IniTextTest, WhatQSettingsWritesReadsTheSameAndTheOtherWayRound) {
    {
        // QSettings writes its changes out at the latest when it is destroyed, so the block must
        // close before the file is opened for reading.
        QSettings settings(file(), QSettings::IniFormat);
        for (const auto& [key, value] : AWKWARD)
            settings.setValue(key, value);
    }
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QStringList problems;
    const IniText::Values read = IniText::read(written.readAll(), file(), &problems);
    EXPECT_EQ(read, AWKWARD) << textOf(read);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

    const QString ours = folder.filePath("ours.ini");
    QFile mine(ours);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write(IniText::write(AWKWARD));
    mine.close();
    const QSettings settings(ours, QSettings::IniFormat);
    // The loop below only looks up the keys it knows; the count catches a key that was split,
    // doubled or added.
    EXPECT_EQ(settings.allKeys().size(), qsizetype(AWKWARD.size()));
    for (const auto& [key, value] : AWKWARD)
        EXPECT_EQ(settings.value(key), QVariant(value)) << key.toStdString();
    // The keys and values must also survive a round trip through IniText alone.
    EXPECT_EQ(IniText::read(IniText::write(AWKWARD), ours, &problems), AWKWARD);
}

TEST_F(IniTextTest, LinesThatAreNotTheRecordsAreLeftOutWithFileAndLine) {
    QStringList problems;
    const IniText::Values values =
        IniText::read("; a comment\n[General]\nmuted=true\nnot a value\n\n[Other]\nlanguage=1\n[General]\n"
                      "=orphan\nvolume = 0.5 \r\n",
                      "QEL_SO.ini", &problems);
    EXPECT_EQ(values, (IniText::Values{{"muted", "true"}, {"volume", "0.5"}}));
    EXPECT_EQ(problems,
              QStringList({"QEL_SO.ini:4: not a key=value line: it is left out",
                           "QEL_SO.ini:6: the group [Other] is not the record's: its lines are left out",
                           "QEL_SO.ini:9: not a key=value line: it is left out"}));
}
} // namespace
