#pragma once

#include "ClassWideSettingsGuard.h"
#include "LogCapture.h"
#include "ScenePointer.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "analytics_data/AnalyticsUtils.h"
#include "app/AppModel.h"
#include "app/MainContext.h"
#include "app/NetworkMonitor.h"
#include "app/QEL.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "core/LanguageMod.h"
#include "core/SectionEngineContainer.h"
#include "core/SectionEngineModel.h"
#include "engine/io/Paths.h"

#include <QFile>
#include <gtest/gtest.h>

// The whole player started on a windowless stage of the test's size, with the
// class-wide state of an earlier case forgotten and the install folder pointing at
// a fixture. The network probe has no server to reach in these fixtures, unless the
// case names one (configureProbe).
struct AppFixture : ::testing::Test {
    AppFixture() { resetClassWideState(); }
    ~AppFixture() override {
        ts.settleLoads();
        AnalyticsUtils::stop();
        delete root;
        resetClassWideState();
        Paths::setInstallDir({});
    }

    static void resetClassWideState() {
        NetworkMonitor::stop();
        ClassWideSettingsGuard::reset();
        ResourceManager::language.clear();
        LanguageMod::reset();
        AppModel::runLanguage.clear();
        AppModel::commandLineStart.clear();
    }

    void start(const QString& installFixture = "install", const QString& systemLanguage = "de") {
        Paths::setInstallDir(QString(QEL_TEST_DIR) + "/fixtures/" + installFixture);
        LanguageMod::setSystemLanguage(systemLanguage);
        root = new QEL(ts.stage);
        ts.stage.root()->addChild(root);
        root->start();
    }

    // The install fixture's options, with `address` as the server the network probe
    // asks, put in the documents folder, where they win over the install folder's.
    void configureProbe(const QString& address) {
        QFile shipped(QString(QEL_TEST_DIR) + "/fixtures/install/data/qel-options.xml");
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("</options>", "  <probeURL>" + address.toUtf8() + "</probeURL>\n</options>");
        QFile configured(ts.documents.filePath("qel-options.xml"));
        ASSERT_TRUE(configured.open(QIODevice::WriteOnly));
        configured.write(text);
    }

    Injector& injector() { return root->context()->injector(); }
    SectionEngineContainer* container() const {
        for (QGraphicsItem* child : root->childItems())
            if (auto* c = dynamic_cast<SectionEngineContainer*>(child))
                return c;
        return nullptr;
    }
    template <class ViewT> ViewT* currentView() const {
        auto* c = container();
        return c ? dynamic_cast<ViewT*>(c->iView) : nullptr;
    }

    TestStage ts;
    QEL* root = nullptr;
};
