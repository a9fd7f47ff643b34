/*
 * Checks the curtain assets, the photos, texts, steles and title cards laid over the stage: their
 * fonts, their positions and their behaviour without usable data. An asset is put on the stage,
 * given its record, and then measured, in some tests again after a resize. Pictures arrive
 * asynchronously, so tests that measure one call settleLoads first. Expected positions are
 * computed from the measured size of the text fields, so they do not depend on exact font metrics.
 */
#include "CurtainFixture.h"

#include "curtain/DINTextField.h"
#include "curtain/PhotoLoader.h"
#include "curtain/PhotoUI.h"
#include "curtain/SteleUI.h"
#include "curtain/TextUI.h"
#include "curtain/TitleUI.h"
#include "engine/display/Bitmap.h"
#include "engine/display/ContentLoader.h"

#include <QFontInfo>
#include <cmath>
#include <functional>

namespace {
using AA = TextLabel::AntiAliasing;

class CurtainAssetsTest : public CurtainFixture {
protected:
    // Builds the asset on the stage for `record`.
    template <class Asset>
    Asset* make(const std::shared_ptr<CurtainElementVO>& record, int width = 1024, int height = 768) {
        // The stage's display tree takes the asset, so a test need not delete it, though some do
        // so to clear the stage between cases.
        auto* asset = new Asset(width, height);
        ts.stage.root()->addChild(asset);
        asset->setData(record);
        return asset;
    }

    static void expectDin(const DINTextField& field, double pixelSize, double spacing, AA antiAliasing) {
        EXPECT_EQ(field.fontFamily(), "DINSchrift");
        // QFontInfo reports the font Qt really uses, so this fails if a substitute is drawn
        // although the field still names the right family.
        EXPECT_EQ(QFontInfo(field.font()).family(), FontRegistry::familyFor("DINSchrift"));
        EXPECT_DOUBLE_EQ(field.fontSize(), pixelSize);
        EXPECT_DOUBLE_EQ(field.letterSpacing(), spacing);
        EXPECT_EQ(field.antiAliasing(), antiAliasing);
    }
    static void expectCentredAcross(const DINTextField& field, int stageWidth) {
        // Rounded down to a whole pixel: a field 301 wide on a 1024 stage gives 361.5 and so
        // stands at 361.
        EXPECT_EQ(field.x(), std::floor((stageWidth - field.width()) / 2));
    }
};
} // namespace

TEST_F(CurtainAssetsTest, ATextIsOneCentredDinLineLargerWhenLastOfItsSeries) {
    struct Case {
        bool isLast;
        double size;
        double spacing;
        AA antiAliasing;
    };
    // The last text of a series is nearly twice as large, without extra letter spacing and with
    // normal anti-aliasing.
    for (const Case& c : {Case{false, 30, 1, AA::Advanced}, Case{true, 56, 0, AA::Normal}}) {
        SCOPED_TRACE(c.isLast ? "last" : "other");
        auto* asset = make<TextUI>(text("a", 0, 0, c.isLast));
        EXPECT_EQ(asset->data()->id, "a");
        const DINTextField& field = *asset->field();
        expectDin(field, c.size, c.spacing, c.antiAliasing);
        EXPECT_EQ(field.text(), "Text a");
        EXPECT_DOUBLE_EQ(field.opacity(), 0) << "seen only once shown";
        expectCentredAcross(field, 1024);
        EXPECT_EQ(field.y(), std::floor((768 - field.height()) / 2));
    }
    auto* asset = make<TextUI>(text("a", 0, 0));
    // A second setData on the same asset must clear the first field; otherwise two lines would lie
    // on top of each other.
    asset->setData(text("b", 0, 0));
    EXPECT_EQ(asset->numChildren(), 1) << "a second record replaces the content";
    EXPECT_EQ(asset->field()->text(), "Text b");
}

TEST_F(CurtainAssetsTest, ASteleStacksItsTitleAndCaptionInTheMiddleAndTheSecondCaptionTakesTheCaptionsPlace) {
    auto* asset = make<SteleUI>(stele("S", "Four generations of glassmakers", 6));
    ASSERT_NE(asset->secondCaptionField(), nullptr);
    expectDin(*asset->titleField(), 33, 7, AA::Advanced);
    expectDin(*asset->captionField(), 18, 4, AA::Advanced);
    expectDin(*asset->secondCaptionField(), 18, 4, AA::Advanced);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        // Laying out at the first size repeats the size the asset was built with; the second size
        // shows that the positions follow the stage.
        asset->onResize(size.width(), size.height());
        const DINTextField& title = *asset->titleField();
        // The block to be centred is taken as two title heights plus a gap of 20; the caption's
        // own height plays no part. With a title 40 high on a 768 stage, the title stands at (768
        // - 80 - 20) / 2 = 334 and the caption at 334 + 40 + 20 = 394.
        const double titleY = std::floor((size.height() - 2 * title.height() - 20) / 2);
        EXPECT_EQ(title.y(), titleY);
        EXPECT_EQ(asset->captionField()->y(), titleY + title.height() + 20);
        // Both captions share one place, so they are meant to be seen in turn, not together.
        EXPECT_EQ(asset->secondCaptionField()->y(), asset->captionField()->y());
        for (const DINTextField* field :
             {asset->titleField(), asset->captionField(), asset->secondCaptionField()}) {
            expectCentredAcross(*field, size.width());
            EXPECT_DOUBLE_EQ(field->opacity(), 0);
        }
    }
    EXPECT_EQ(make<SteleUI>(stele("S"))->secondCaptionField(), nullptr)
        << "no second caption without its text";
}

TEST_F(CurtainAssetsTest, ATitleCardIsAnOpaqueHaloUnderAHugeCentredTitle) {
    auto* asset = make<TitleUI>(title("T", 7, 4));
    const DINTextField& field = *asset->titleField();
    expectDin(field, 220, 0, AA::Normal);
    // The negative leading draws the two lines of the huge title closer together.
    EXPECT_DOUBLE_EQ(field.leading(), -57);
    EXPECT_EQ(field.align(), TextLabel::Align::Center) << "each line centred";
    EXPECT_EQ(field.numLines(), 2);
    expectCentredAcross(field, 1024);
    EXPECT_EQ(field.y(), std::floor((768 - field.height()) / 2));
    EXPECT_DOUBLE_EQ(field.opacity(), 0);

    PhotoLoader* halo = asset->halo();
    // The halo is opaque from the start, while the title above it still has opacity 0.
    EXPECT_DOUBLE_EQ(halo->opacity(), 1) << "hides what lies below at once";
    EXPECT_EQ(halo->picturePath(), "assets/halo_texture.jpg");
    EXPECT_LT(halo->zValue(), field.zValue()) << "the title lies over the halo";
    // The texture must have arrived before the resize, or there would be no content to measure.
    ts.settleLoads();
    asset->onResize(1920, 1080);
    const ContentLoader* texture = halo->loader();
    ASSERT_NE(texture->content(), nullptr);
    // Only coverage is required: the texture may overflow the stage, but no edge may lie inside
    // it.
    EXPECT_GE(texture->displayWidth(), 1920);
    EXPECT_GE(texture->displayHeight(), 1080);
    EXPECT_LE(texture->x(), 0);
    EXPECT_LE(texture->y(), 0);
    expectCentredAcross(field, 1920);
}

TEST_F(CurtainAssetsTest, APhotoCoversTheStageKeepingItsProportionsAndCutsTheOverflowEvenly) {
    struct Case {
        const char* what;
        QSize stage;
        QSize picture;
        QRectF drawn;
    };
    // The scale is the larger of the two ratios of stage to picture. For 2000 x 1000 on 1024 x 768
    // these are 0.512 and 0.768; 0.768 gives 1536 x 768, and the surplus width of 512 is split
    // evenly, so x is -256. For 500 x 1000 the ratio 2.048 wins, giving 1024 x 2048 and y = (768 -
    // 2048) / 2 = -640.
    const Case cases[] = {
        {"wide photo: the sides are cut", {1024, 768}, {2000, 1000}, {-256, 0, 1536, 768}},
        {"tall photo: top and bottom are cut", {1024, 768}, {500, 1000}, {0, -640, 1024, 2048}},
        {"small photo of the stage's shape: enlarged to fit", {1024, 768}, {512, 384}, {0, 0, 1024, 768}},
        {"wide stage", {1920, 1080}, {2000, 1000}, {-120, 0, 2160, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* asset = make<PhotoUI>(photo("p", 0, 0, c.picture.width(), c.picture.height()), c.stage.width(),
                                    c.stage.height());
        EXPECT_DOUBLE_EQ(asset->opacity(), 0);
        ts.settleLoads();
        const Bitmap* picture = asset->bitmap();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->smoothing());
        // The second pass measures again after a resize to the same size. A scale applied on top
        // of the previous one would show up here.
        for (int layout = 0; layout < 2; ++layout) {
            EXPECT_NEAR(picture->x(), c.drawn.x(), 1e-9);
            EXPECT_NEAR(picture->y(), c.drawn.y(), 1e-9);
            EXPECT_NEAR(picture->displayWidth(), c.drawn.width(), 1e-9);
            EXPECT_NEAR(picture->displayHeight(), c.drawn.height(), 1e-9);
            asset->onResize(c.stage.width(), c.stage.height());
        }
        delete asset;
    }
}

TEST_F(CurtainAssetsTest, AnAssetBuildsNothingBeforeARecordOfItsKindAndForgetsItOnDispose) {
    using Maker = std::function<AbstractAsset*()>;
    const std::pair<const char*, Maker> kinds[] = {
        {"photo",
         [] {
             return new PhotoUI(1024, 768);
         }},
        {"title",
         [] {
             return new TitleUI(1024, 768);
         }},
        {"text",
         [] {
             return new TextUI(1024, 768);
         }},
        {"stele",
         [] {
             return new SteleUI(1024, 768);
         }},
    };
    // A record of the base type, which is none of the four kinds the assets accept.
    const std::shared_ptr<CurtainElementVO> notOfItsKind = std::make_shared<CurtainElementVO>("odd");
    for (const auto& [kind, makeAsset] : kinds) {
        SCOPED_TRACE(kind);
        AbstractAsset* asset = makeAsset();
        ts.stage.root()->addChild(asset);
        // Neither the asset nor its children take mouse input.
        EXPECT_FALSE(asset->mouseEnabled());
        EXPECT_FALSE(asset->mouseChildren());
        // Resizing, showing and hiding must all cope with an asset that has no content yet.
        asset->onResize(800, 600);
        asset->show(1, 0);
        asset->hide(1, 0);
        asset->setData(notOfItsKind);
        // Lets time pass so that anything started by show or hide would have run before the
        // checks.
        ts.advance(1);
        EXPECT_EQ(asset->data(), nullptr);
        EXPECT_EQ(asset->numChildren(), 0);
        // The new stage width is remembered even though there was nothing to lay out.
        EXPECT_EQ(asset->stageW(), 800);
        delete asset;
    }

    auto* pending = make<PhotoUI>(photo("p", 0, 0));
    // Disposed of before settleLoads, while the picture is still on its way. The late arrival must
    // not add a child or bring the record back.
    pending->dispose();
    ts.settleLoads();
    EXPECT_EQ(pending->data(), nullptr);
    EXPECT_EQ(pending->numChildren(), 0) << "a photo arriving after dispose is dropped";
}
