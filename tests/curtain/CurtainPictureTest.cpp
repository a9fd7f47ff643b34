// The curtain's elements as the viewer sees them on a 1024 x 768 stage: text is
// drawn, dark on the halo, in the middle of the stage; a photo covers the stage.
// With QEL_CURTAIN_SHOTS naming a folder, each picture is also saved there.
#include "CurtainFixture.h"

#include "curtain/PhotoLoader.h"

#include <QPainter>
#include <QRect>

namespace {
class CurtainPictureTest : public CurtainFixture {
protected:
    QImage shoot(const std::shared_ptr<ElementVO>& element, double after, const QString& name) {
        CurtainUI* curtain = addCurtain();
        curtain->showElements(section({element}));
        ts.settleLoads();
        ts.advance(after);
        const QImage shot = ts.stage.render();
        const QString folder = qEnvironmentVariable("QEL_CURTAIN_SHOTS");
        if (!folder.isEmpty())
            shot.save(QDir(folder).filePath("curtain-" + name + ".png"));
        delete curtain;
        return shot;
    }

    // The box of the pixels dark enough to be text.
    static QRect inkOf(const QImage& shot) {
        QRect ink;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)).lightness() < 100)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    // The screen's halo, which lies under the curtain whenever a section has curtain
    // elements.
    void addHalo() {
        ts.stage.root()->addChild(new PhotoLoader(1024, 768));
        ts.settleLoads();
    }
};
} // namespace

TEST_F(CurtainPictureTest, TextsStelesAndTitlesAreDrawnDarkInTheMiddleOfTheStage) {
    addHalo();
    struct Case {
        const char* name;
        std::shared_ptr<ElementVO> element;
        double after;
        int minInkHeight;
    };
    const auto line =
        std::make_shared<TextVO>("t", "Management informs you of the permanent shutdown of furnace no. 1.");
    line->delay = 0;
    line->duration = 0;
    const Case cases[] = {
        {"text", line, 2, 18},
        {"stele", stele("S", "Four generations of glassmakers", 8), 5, 50},
        {"title", title("T", 7, 4), 2, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect ink = inkOf(shoot(c.element, c.after, c.name));
        ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
        // Within a few pixels: a letter spacing also follows the last letter, and a
        // stele's block is laid out as two lines of its title's height.
        EXPECT_NEAR(ink.center().x(), 512, 8) << "centred across";
        EXPECT_NEAR(ink.center().y(), 384, 38) << "centred down";
        EXPECT_GE(ink.height(), c.minInkHeight) << "drawn at its size";
        EXPECT_LT(ink.width(), 1024) << "within the stage";
    }
}

TEST_F(CurtainPictureTest, APhotoCoversTheStageAndItsCutSidesAreNotSeen) {
    // A 2000 x 1000 photo on a 1024 x 768 stage shows its middle 1333 columns: the red
    // bands beyond them must be cut, and nothing of the stage must show through.
    QImage picture(2000, 1000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(120, 160, 200));
    sky.setColorAt(1, QColor(200, 170, 120));
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(240, 220, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(1000, 500), 150, 150);
    painter.fillRect(0, 0, 333, 1000, Qt::red);
    painter.fillRect(1667, 0, 333, 1000, Qt::red);
    painter.end();
    picture.save(install.filePath("media/photo/landscape.png"));
    auto landscape = std::make_shared<PhotoVO>("landscape", "landscape.png");
    landscape->delay = 0;
    landscape->duration = 0;

    const QImage shot = shoot(landscape, 2, "photo");
    int red = 0;
    int black = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            red += pixel.red() > 200 && pixel.green() < 60 ? 1 : 0;
            black += pixel.lightness() < 30 ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 0) << "the overflow is cut evenly on both sides";
    EXPECT_EQ(black, 0) << "the photo covers the stage";
    EXPECT_EQ(QColor(shot.pixel(512, 384)), QColor(240, 220, 150))
        << "the photo's middle in the stage's middle";
}
