/*
 * Gives each curtain test its own folder, action signal, fake screen and stage, while the install
 * path and the options are global state shared by the whole process. SetUp therefore points that
 * state at the folder and TearDown puts it back. A test makes records, joins them with section(),
 * hands the result to the curtain from addCurtain() and steps the clock of ts. Where photos are
 * involved, ts.settleLoads() has to run before their pictures are read.
 */
#pragma once

#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "curtain/AbstractAsset.h"
#include "curtain/CurtainUI.h"
#include "engine/display/FontRegistry.h"
#include "engine/io/Paths.h"

#include "support/FakeDocScreen.h"
#include "support/TestStage.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

// A 1024 x 768 stage on the manual clock, the shipped faces, local media in a private
// install folder (photos under media/photo/, the halo texture under assets/), and
// makers of the curtain's records and sections.
class CurtainFixture : public ::testing::Test {
protected:
    // Stands for a time that a record leaves unset. It compares unequal even to itself, so it has
    // to be detected with an isnan-style test, not with ==.
    static constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

    // Runs once per test suite, before its first test. The second argument is the name the face is
    // registered under, which differs from the name in the font file.
    static void SetUpTestSuite() {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/Inter-Medium.otf", "HelveticaMedium");
    }
    void SetUp() override {
        // The folders come first because QFile::copy and QImage::save do not create missing
        // directories.
        QDir(install.path()).mkpath("media/photo");
        QDir(install.path()).mkpath("assets");
        QFile::copy(QEL_SOURCE_DIR "/assets/halo_texture.jpg", install.filePath("assets/halo_texture.jpg"));
        Paths::setInstallDir(install.path());
        Options::useLocalMedia = true;
    }
    void TearDown() override {
        // Loads still under way are finished while the install path is valid and the folder
        // exists; the members, the folder among them, are destroyed only after TearDown.
        ts.settleLoads();
        Paths::setInstallDir({});
        Options::resetToBuiltIn();
    }

    // A photo record whose picture, media/photo/<id>.png, is written first.
    std::shared_ptr<PhotoVO> photo(const QString& id, double delay, double duration, int width = 400,
                                   int height = 300) {
        // The file is named after the id, so a second call with the same id overwrites the first
        // picture.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(70, 90, 110));
        picture.save(install.filePath("media/photo/" + id + ".png"));
        return timed(std::make_shared<PhotoVO>(id, id + ".png"), delay, duration);
    }
    // A photo record whose picture is not there.
    static std::shared_ptr<PhotoVO> missingPhoto(const QString& id, double delay, double duration) {
        return timed(std::make_shared<PhotoVO>(id, id + ".png"), delay, duration);
    }
    static std::shared_ptr<TextVO> text(const QString& id, double delay, double duration,
                                        bool isLast = false) {
        auto record = timed(std::make_shared<TextVO>(id, "Text " + id), delay, duration);
        record->isLast = isLast;
        return record;
    }
    static std::shared_ptr<TitleVO> title(const QString& id, double fadeDelay, double fadeDuration) {
        // A title takes its times in the constructor and does not pass through timed(). The
        // doubled backslash puts a backslash and the letter n into the text, not a line break.
        return std::make_shared<TitleVO>(id, "The last\\nglass", fadeDelay, fadeDuration);
    }
    static std::shared_ptr<SteleVO> stele(const QString& id, const QString& secondCaption = {},
                                          double secondCaptionDelay = NOT_A_NUMBER) {
        return std::make_shared<SteleVO>(id, "THE MARCHAIS GLASSWORKS", "Saint-Aurel-des-Crêtes, 1882",
                                         secondCaption, secondCaptionDelay);
    }
    static std::shared_ptr<DocumentSectionVO> section(const DocumentSectionVO::ElementList& elements,
                                                      double haloIn = 0, double fadeIn = 0,
                                                      double fadeOut = 0) {
        auto record = std::make_shared<DocumentSectionVO>("s", "tag", "", elements, "", "", 30, "no", "no",
                                                          "no", "no", "no", nullptr);
        // The durations are set on the finished record. With fadeIn at 0 an element still takes 1
        // s to fade in, since this value is added to that second.
        record->haloInDuration = haloIn;
        record->fadeInDuration = fadeIn;
        record->fadeOutDuration = fadeOut;
        return record;
    }

    // The id of the record on screen, "-" when the curtain shows nothing.
    static QString shownId(const CurtainUI& curtain) {
        return curtain.current() && curtain.current()->data() ? curtain.current()->data()->id
                                                              : QStringLiteral("-");
    }

    // The stage holds the curtain afterwards; a test that wants it gone sooner deletes it itself.
    CurtainUI* addCurtain() {
        auto* curtain = new CurtainUI(1024, 768, actions);
        curtain->setDocScreen(&screen);
        ts.stage.root()->addChild(curtain);
        return curtain;
    }

    // Declared before the stage, which holds the curtain: they outlive it.
    QTemporaryDir install;
    CurtainUI::CmdActionSgnl actions;
    FakeDocScreen screen;
    TestStage ts{1024, 768};

private:
    template <class Record>
    static std::shared_ptr<Record> timed(std::shared_ptr<Record> record, double delay, double duration) {
        record->delay = delay;
        record->duration = duration;
        return record;
    }
};
