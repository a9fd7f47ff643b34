// The pictures an animated asset names: files of its own folder, and nothing else.
#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetDocument.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Paths.h"

#include "support/FileCanary.h"
#include "support/LogCapture.h"
#include "support/SignalSpy.h"
#include "support/TestStage.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Kept names are expected as this text with the name put straight after it, so the closing slash
// has to stay: "dot.png" becomes "/install/assets/anim/dot.png".
const QString FOLDER = QStringLiteral("/install/assets/anim/");

// A drawing whose third line is an <image> with `reference` (an attribute and its value).
QByteArray drawingWith(const QString& reference) {
    return ("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "viewBox='0 0 20 10'>\n"
            "<rect id='backdrop' width='20' height='10'/>\n"
            "<image id='picture' width='10' height='10' " +
            reference +
            "/>\n"
            "<rect id='go' data-notify='go' x='10' width='10' height='10'/>\n</svg>")
        .toUtf8();
}

QString refused(const QString& attribute, const QString& name) {
    return "<image> " + attribute + "=\"" + name + "\" is not a picture of the assets folder: it is refused";
}
} // namespace

TEST(AnimatedAssetPictures, AnImageNamesAPictureOfTheAssetsFolderAndNothingElse) {
    struct Case {
        QString attribute;
        QString name;
        bool kept;
    };
    // Both spellings of the attribute are tried with a name that is kept. Among the refused,
    // "pictures/../../../dot.png" goes down one folder and up three, ending two above the assets
    // folder, and "pictures%2Fdot.png" is refused although decoding it would give the first, kept
    // name.
    const Case cases[] = {
        {"xlink:href", "pictures/dot.png", true},
        {"href", "dot.png", true},
        {"xlink:href", "/etc/hostname", false},
        {"xlink:href", "file:///etc/hostname", false},
        {"href", "http://127.0.0.1/dot.png", false},
        {"xlink:href", "data:image/png;base64,iVBORw0KGgo=", false},
        {"xlink:href", "C:/pictures/dot.png", false},
        {"xlink:href", "../EXPAND.png", false},
        {"xlink:href", "pictures/../../../dot.png", false},
        {"xlink:href", "%2e%2e/EXPAND.png", false},
        {"xlink:href", "pictures%2Fdot.png", false},
        {"xlink:href", "..\\EXPAND.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.attribute + "=" + c.name).toStdString());
        AnimatedAssetDocument document;
        // A refused picture does not fail the reading: true is expected in both kinds of case, and
        // the refusal is found in problems().
        ASSERT_TRUE(document.read(drawingWith(c.attribute + "='" + c.name + "'"), {}, FOLDER));
        const QByteArray whole = document.whole();
        if (c.kept) {
            // The message is built only when the expectation fails, which is when problems() has a
            // first entry, so front() is not reached on an empty list.
            EXPECT_TRUE(document.problems().empty()) << document.problems().front().message.toStdString();
            EXPECT_EQ(document.pictures(),
                      (std::vector<AnimatedAssetPictures::Picture>{{3, FOLDER + c.name}}));
            EXPECT_TRUE(whole.contains(("\"" + FOLDER + c.name + "\"").toUtf8())) << whole.constData();
            continue;
        }
        EXPECT_EQ(document.problems(),
                  (std::vector<SourceLines::Problem>{{3, refused(c.attribute, c.name)}}));
        EXPECT_TRUE(document.pictures().empty());
        // The element has to be gone from the layers and the parts too, as they carry drawings of
        // their own. "<image" without a closing bracket matches whatever attributes follow.
        EXPECT_FALSE(whole.contains("<image")) << whole.constData();
        for (const auto& layer : document.layers())
            EXPECT_FALSE(layer.drawing.contains("<image")) << layer.drawing.constData();
        for (const auto& part : document.parts())
            EXPECT_FALSE(part.drawing.contains("<image")) << part.drawing.constData();
    }
}

// One refused name refuses the element: the name kept before it goes too.
TEST(AnimatedAssetPictures, AnImageWithOneNameRefusedKeepsNoneOfItsNames) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(drawingWith("href='dot.png' xlink:href='../EXPAND.png'"), {}, FOLDER));
    EXPECT_EQ(document.problems(),
              (std::vector<SourceLines::Problem>{{3, refused("xlink:href", "../EXPAND.png")}}));
    EXPECT_TRUE(document.pictures().empty());
    EXPECT_FALSE(document.whole().contains("dot.png")) << document.whole().constData();
    EXPECT_FALSE(document.whole().contains("<image")) << document.whole().constData();
}

TEST(AnimatedAssetPictures, ARefusedPictureInsideDefinitionsReachesNoPartsDrawing) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "viewBox='0 0 20 10'>\n<defs><pattern id='p' width='10' height='10'>\n"
        "<image width='10' height='10' xlink:href='/etc/hostname'/></pattern></defs>\n"
        "<rect id='go' data-notify='go' width='10' height='10' fill='url(#p)'/>\n</svg>";
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(svg, {}, FOLDER));
    EXPECT_EQ(document.problems(),
              (std::vector<SourceLines::Problem>{{3, refused("xlink:href", "/etc/hostname")}}));
    ASSERT_EQ(document.parts().size(), 1u);
    // Shows that the pattern did reach the part; without this, the missing "hostname" below would
    // prove nothing.
    EXPECT_TRUE(document.parts().front().drawing.contains("<pattern"));
    EXPECT_FALSE(document.parts().front().drawing.contains("hostname"));
    EXPECT_FALSE(document.whole().contains("hostname"));
}

namespace {
// The bytes go out as given, so a test can write text that is not UTF-8. The file is closed on
// return, before a load reads it.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}
} // namespace

// Shown through the loader as the screens show assets: from the install folder, with what
// it refuses said with the file and line.
TEST(AnimatedAssetPictures, TheLoaderDrawsThePictureOfTheFolderOpensNoOtherAndSaysWhy) {
    // The stage has the size of the viewBox, so a drawing unit is a pixel: the first image fills
    // columns 0 to 9 and the second 10 to 19, sampled below at 5 and 15.
    TestStage env{20, 10};
    QTemporaryDir install;
    Paths::setInstallDir(install.path());
    QDir(install.path()).mkpath("assets/anim/pictures");
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(install.filePath("assets/anim/pictures/dot.png")));
    FileCanary canary({"canary.png"});
    writeFile(install.filePath("assets/anim/pictures.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
              "viewBox='0 0 20 10'>\n<image width='10' height='10' xlink:href='pictures/dot.png'/>\n"
              "<image x='10' width='10' height='10' xlink:href='" +
                  canary.path("canary.png").toUtf8() + "'/>\n</svg>");
    // Qt's XML reader, under Qt SVG, stops at a byte that is not UTF-8.
    writeFile(install.filePath("assets/anim/accented.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'>\n<title>caf\xE9</title>\n</svg>");

    LogCapture log;
    auto* holder = new ContentLoader;
    env.stage.root()->addChild(holder);
    SignalSpy<bool> done(holder->completeSgnl);
    holder->load("pictures");
    env.settleLoads();
    ASSERT_EQ(done.count(), 1u);
    EXPECT_TRUE(std::get<0>(done.last())) << holder->errorLine().toStdString();
    const QImage shown = env.stage.render();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(15, 5), QColor(Qt::red));
    EXPECT_TRUE(canary.touched().isEmpty()) << canary.touched().join(" ").toStdString();
    EXPECT_TRUE(
        log.contains("assets/anim/pictures.svg:3: " + refused("xlink:href", canary.path("canary.png"))))
        << log.lines().join("\n").toStdString();

    holder->load("accented");
    env.settleLoads();
    // Put back before the next ASSERT, which leaves the test when it fails: the setting is not
    // tied to this test's objects, while the temporary folder goes with them.
    Paths::setInstallDir({});
    ASSERT_EQ(done.count(), 2u);
    EXPECT_FALSE(std::get<0>(done.last()));
    EXPECT_EQ(holder->errorLine(), "Error: accented: Qt SVG cannot read it");
    // 0xE9 opens a sequence of three bytes in UTF-8, and the "<" of the closing tag after it
    // cannot continue one. The title is on the second line, hence the 2.
    EXPECT_TRUE(
        log.contains("assets/anim/accented.svg:2: the byte 0xE9 is not UTF-8: Qt SVG cannot read the file"))
        << log.lines().join("\n").toStdString();
}
