/*
 * Registers font files under names of the program's own and checks that Qt resolves those names to
 * the intended faces. Registration goes through static calls and not through a test object, so the
 * failing case uses a name that the other test does not register.
 */
#include "engine/display/FontRegistry.h"

#include "support/LogCapture.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {
const QString DIN_FILE = QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf";
const QString INTER_MEDIUM_FILE = QEL_SOURCE_DIR "/assets/fonts/Inter-Medium.otf";
} // namespace

TEST(FontRegistry, NamesResolveToExactlyTheRegisteredFaces) {
    ASSERT_TRUE(FontRegistry::registerFace(DIN_FILE, "DINSchrift"));
    ASSERT_TRUE(FontRegistry::registerFace(INTER_MEDIUM_FILE, "HelveticaMedium"));
    struct Case {
        QString name, family, style;
    };
    for (const Case& c :
         {Case{"DINSchrift", "OSP-DIN", "DIN"}, Case{"HelveticaMedium", "Inter Medium", "Medium"}}) {
        // QFontInfo describes the font that was really matched, while QFont would repeat the name
        // it was asked for; a fallback to another face shows up here.
        const QFontInfo info{QFont(c.name)};
        EXPECT_EQ(info.family(), c.family) << c.name.toStdString();
        EXPECT_EQ(info.styleName(), c.style)
            << c.name.toStdString() << ": the Medium face, not Inter Regular";
        EXPECT_EQ(FontRegistry::familyFor(c.name), c.family);
    }
}

TEST(FontRegistry, AFileThatIsNoFontIsLoggedAndRegistersNothing) {
    LogCapture log;
    const QString notAFont = QStringLiteral(QEL_TEST_DIR "/fixtures/not_a_picture.png");
    // Both a file of another type and a path that does not exist must fail, with the path in the
    // log.
    for (const QString& file : {notAFont, QString("/nonexistent/face.ttf")}) {
        EXPECT_FALSE(FontRegistry::registerFace(file, "NoSuchFace"));
        EXPECT_TRUE(log.contains("Error: " + file)) << file.toStdString();
    }
    EXPECT_EQ(FontRegistry::familyFor("NoSuchFace"), "");
}
