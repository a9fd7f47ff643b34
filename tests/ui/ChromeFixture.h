#pragma once

#include "ClassWideSettingsGuard.h"
#include "FakeChromeScreen.h"
#include "LogCapture.h"
#include "ScenePointer.h"
#include "TestStage.h"
#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Sprite.h"
#include "engine/io/Paths.h"
#include "engine/media/SoundMixer.h"
#include "ui/SoundPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Whether a line of the log starts so (the end of an error line names the system's reason).
inline bool hasLineStartingWith(const LogCapture& log, const QString& start) {
    const QStringList& lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

// The chrome's views over the shipped assets on a desktop of 1024 x 768 (or another
// size), in one language, with a fake screen; everything class-wide set back after.
struct ChromeFixture {
    explicit ChromeFixture(int width = 1024, int height = 768, bool mobile = false, double ratio = 1,
                           const QString& language = "en")
        : ts(width, height), pointer(*ts.stage.scene()) {
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/Inter-Medium.otf", "HelveticaMedium");
        Paths::setInstallDir(QStringLiteral(QEL_SOURCE_DIR));
        DeviceUtils::setMobileOverride(mobile);
        DeviceUtils::ratioH = ratio;
        ResourceManager::setLocalisation(language);
    }
    ~ChromeFixture() {
        ts.settleLoads();
        SoundPreferences::stop();
        SoundMixer::setVolume(1);
        ClassWideSettingsGuard::reset();
    }

    // Puts a view on the stage at the top left, or at `at`.
    template <class View> View* add(View* view, QPointF at = {}) {
        view->setPos(at);
        ts.stage.root()->addChild(view);
        return view;
    }

    // Points the views at an install folder of the test's own that holds only `files`
    // (relative path to content): every other picture or asset is missing there.
    void installOwnAssets(const std::map<QString, QByteArray>& files) {
        const QString root = ts.documents.filePath("install");
        for (const auto& [path, content] : files) {
            const QString file = root + "/" + path;
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        Paths::setInstallDir(root);
    }

    TestStage ts;
    ScenePointer pointer;
    FakeChromeScreen screen;
};
