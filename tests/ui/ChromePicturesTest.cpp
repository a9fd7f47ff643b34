// Pictures of the chrome as a viewer sees it, rendered from the stage. With
// QEL_UI_SCREENSHOTS naming a folder, each picture is also written there as a PNG, to
// be looked at.
#include "ChromeFixture.h"
#include "content/InterfaceTextsVO.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/Shape.h"
#include "ui/AboutUI.h"
#include "ui/ChromeKeyboard.h"
#include "ui/CloseButton.h"
#include "ui/FooterAsset.h"
#include "ui/FooterMetrics.h"
#include "ui/FooterUI.h"
#include "ui/HelpUI.h"
#include "ui/ProgressBarUI.h"

#include <QImage>

namespace {
// QColor::fromRgb ignores the alpha byte, so this paints opaque although that byte is zero here.
constexpr QRgb PLAIN_BACKGROUND = 0x9C948A;

// An unset variable reads as an empty string, and then nothing is written. The tests measure the
// image in memory, so their outcome doesn't depend on the folder.
void keep(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("QEL_UI_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name));
}

// How many pixels of `area` differ clearly from `colour`.
int pixelsOtherThan(const QImage& picture, const QRect& area, QRgb colour) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const QColor plain = QColor::fromRgb(colour);
            // The differences of the three channels are added up and must exceed 60. A pixel that
            // is 20 off in each channel sums to 60 and is not counted, while 21 off in each gives
            // 63 and is. This keeps slight blending at soft edges out of the count.
            count += std::abs(pixel.red() - plain.red()) + std::abs(pixel.green() - plain.green()) +
                         std::abs(pixel.blue() - plain.blue()) >
                     60;
        }
    return count;
}

// toAlignedRect rounds outwards, so a part that starts at half a pixel keeps its partly covered
// edge rows in the area.
QRect onStage(const QGraphicsItem* part) {
    return part->sceneBoundingRect().toAlignedRect();
}

struct ChromePicturesTest : ::testing::Test, ChromeFixture {
    // A plain stage-sized backdrop, standing for the film under the footer.
    void addBackdrop() {
        auto* backdrop = new Shape;
        backdrop->beginFill(QColor::fromRgb(PLAIN_BACKGROUND));
        backdrop->drawRect(0, 0, ts.stage.stageWidth(), ts.stage.stageHeight());
        backdrop->endFill();
        add(backdrop);
    }
    // The pictures are settled last, so a render after this call has them. With 620 of 1800
    // seconds played the cursor stands about a third of the way along, clear of both ends.
    FooterUI* addFooter() {
        InterfaceTextsVO texts;
        auto* footer = add(new FooterUI(ts.stage.stageWidth(), screen, texts),
                           {0, ts.stage.stageHeight() - FooterMetrics::backgroundHeight()});
        footer->progressBar()->setTotalDuration(1800);
        footer->setCurrentProgress(620);
        ts.settleLoads();
        return footer;
    }
};

TEST_F(ChromePicturesTest, TheFooterIsFaintUntilPointedAtThenDrawsEveryControl) {
    addBackdrop();
    FooterUI* footer = addFooter();
    // Half a second of stage time lets any running fade reach its end before the picture is taken.
    ts.advance(0.5);
    const QImage faint = ts.stage.render();
    keep(faint, "qel-footer-faint.png");
    footer->show();
    ts.advance(0.5);
    const QImage up = ts.stage.render();
    keep(up, "qel-footer-up.png");

    for (const QGraphicsItem* part : std::initializer_list<const QGraphicsItem*>{
             footer->pauseButton(), footer->aboutButton(), footer->helpButton(), footer->shareButton(0),
             footer->muteButton(), footer->fullScreenButton(), footer->timeLabel()}) {
        const QRect area = onStage(part);
        // The bound grows with the part: an area of 20 by 20 needs more than 40 differing pixels.
        EXPECT_GT(pixelsOtherThan(up, area, 0xF3EDE4), area.width() * area.height() / 10)
            << "drawn where it stands: " << area.x() << "," << area.y();
    }
    // cursorRect is in the bar's own coordinates, so it is moved by the bar's scene position. A
    // move is enough only as long as the bar is not scaled on the stage.
    const QRect cursor =
        footer->progressBar()->cursorRect().translated(footer->progressBar()->scenePos()).toRect();
    // The rectangle grows by one pixel to the right and below, so a frame line lying on those
    // edges is counted too.
    EXPECT_GT(pixelsOtherThan(up, cursor.adjusted(0, 0, 1, 1), 0xF3EDE4), cursor.height())
        << "the cursor's frame is drawn";
    const QRect pause = onStage(footer->pauseButton());
    // Both pictures are measured against the backdrop. At low opacity the controls blend into it,
    // and more of their pixels stay within the threshold of 60.
    EXPECT_LT(pixelsOtherThan(faint, pause, PLAIN_BACKGROUND), pixelsOtherThan(up, pause, PLAIN_BACKGROUND))
        << "faint, the controls stand out less";
}

TEST_F(ChromePicturesTest, TheFocusRingShowsWhichButtonTheKeyboardHas) {
    addBackdrop();
    FooterUI* footer = addFooter();
    HelpUI help("help_l10n", 1024, 768, screen);
    HelpUI about("about_l10n", 1024, 768, screen);
    // Declared after the panels it is given, so it is destroyed before them.
    ChromeKeyboard keys(*footer, help, about, screen);
    for (int tab = 0; tab < 3; ++tab)
        keys.handleKey(Qt::Key_Tab);
    // An ASSERT, because the pixel row checked below is worked out from the about button's place
    // and means nothing if another part has the focus.
    ASSERT_EQ(keys.focused(), footer->aboutButton());
    ts.advance(0.5);
    const QImage shot = ts.stage.render();
    keep(shot, "qel-footer-focus.png");
    const QPointF button = footer->aboutButton()->scenePos();
    // The ring stands MARGIN outside the button, so its upper line is looked for that far above
    // the button's top.
    const int ringTop = int(button.y() - FocusRing::MARGIN);
    int blue = 0;
    for (int x = int(button.x()); x < int(button.x() + FooterUI::ABOUT_WIDTH); ++x) {
        const QColor pixel = shot.pixelColor(x, ringTop);
        // The backdrop has blue 138 and red 156, so it fails both conditions and cannot count as
        // ring.
        blue += pixel.blue() > 150 && pixel.red() < 120;
    }
    EXPECT_GT(blue, FooterUI::ABOUT_WIDTH / 2) << "a blue line runs along the top of the ring";
}

struct PanelPicturesTest : ::testing::TestWithParam<const char*>, ChromeFixture {
    // GetParam is static and GoogleTest sets its value before it builds the fixture, so the
    // language can already be passed to the base class here.
    PanelPicturesTest() : ChromeFixture(1024, 768, false, 1, GetParam()) {}
};

TEST_P(PanelPicturesTest, TheHelpAndAboutPanelsShowTheirLanguagesAssetWithTheCloseButton) {
    const QString language = GetParam();
    for (const char* name : {"help", "about"}) {
        auto* panel = add(new HelpUI(QString(name) + "_l10n", 1024, 768, screen));
        ts.settleLoads();
        panel->show();
        ts.advance(0.5);
        const QImage shot = ts.stage.render();
        keep(shot, QString("qel-%1-%2.png").arg(name, language));
        EXPECT_NE(panel->closeButton()->contentWidth(), 0) << "the close picture arrived";
        const QRect close = onStage(panel->closeButton());
        // The left edge is 1024 - 16 - 32 = 976: a button of 32 pixels, 16 in from the right and
        // from the top.
        EXPECT_EQ(close, QRect(1024 - 16 - 32, 16, 32, 32));
        // The colour to compare with is taken from the picture itself, four pixels left of the
        // button, so the check needs no fixed panel colour.
        EXPECT_GT(pixelsOtherThan(shot, close, shot.pixel(close.left() - 4, close.top())), 100)
            << "the close button is drawn at the top right";
        EXPECT_GT(pixelsOtherThan(shot, QRect(0, 0, 1024, 768), 0xF3EDE4), 1024 * 768 / 100)
            << name << ": the asset is drawn";
        // Deleting the panel takes it off the stage, so the help panel cannot show in the picture
        // of the about panel.
        delete panel;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelPicturesTest, ::testing::Values("en", "fr"));

TEST_F(ChromePicturesTest, TheMobileAboutPanelShowsBothColumns) {
    // Everything below goes through this second, mobile fixture. A bare ts or screen would mean
    // the inherited desktop one, whose stage has no panel.
    ChromeFixture mobile(1024, 768, true, 1, "fr");
    auto* about = mobile.add(
        new AboutUI("assets/l10n/about_left.png", "assets/l10n/about_right.png", 1024, 768, mobile.screen));
    mobile.ts.settleLoads();
    about->show();
    mobile.ts.advance(0.5);
    const QImage shot = mobile.ts.stage.render();
    keep(shot, "qel-about-mobile-fr.png");
    EXPECT_GT(pixelsOtherThan(shot, QRect(0, 0, 512, 768), 0xFFFFFF), 512 * 768 / 100);
    // Each half is measured by itself, so one column cannot make up for the other. The right one
    // starts at row 26, which keeps whatever is drawn above it out of the count.
    EXPECT_GT(pixelsOtherThan(shot, QRect(512, 26, 512, 742), 0xFFFFFF), 512 * 742 / 100);
}
} // namespace
