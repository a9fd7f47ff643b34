#include "waveform_data/CueNames.h"

#include <gtest/gtest.h>

namespace {
// Whichever way a name is lowered, it must equal Qt's lowering, or a section, a part and
// a cue point would no longer find each other.
TEST(CueNamesTest, LowersAsQtDoesWhateverTheLetters) {
    const QString names[] = {
        {},
        QStringLiteral(""),
        QStringLiteral("01_intro_1"),
        QStringLiteral("01_INTRO_1"),
        QStringLiteral("a-Z.@[`{"),
        QStringLiteral("Z"),
        QStringLiteral("ÉTÉ_2"),
        QStringLiteral("FEU_été"),
        QStringLiteral("ΣΟΦΙΑ"),
        QStringLiteral("İSTANBUL"),
    };
    for (const QString& name : names)
        EXPECT_EQ(CueNames::lowered(name), name.toLower()) << name.toStdString();
}
} // namespace
