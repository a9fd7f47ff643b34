/*
 * Prepares the class-wide settings, then starts the stage and context.
 */
#include "app/QELMainApp.h"

#include "app/AppModel.h"
#include "app/NetworkMonitor.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/io/KeepAwake.h"
#include "engine/io/Paths.h"

#include <QDir>
#include <QFileInfo>

void QELMainApp::startApp() {
    if (QFileInfo::exists(QDir(Paths::installDir()).filePath("media"))) {
        Options::useRTMP = false;
        Options::useLocalMedia = true;
    }
    NetworkMonitor::init();
    // Must precede startMain: AppModel::loadConfig subscribes only if this pointer is already set.
    AppModel::networkStatusSgnl = &NetworkMonitor::networkStatusSgnl();
    ResourceManager::getDebugPathFunction = [](const QString& name) {
        return Paths::documentsFile(name);
    };
    startMain();
    KeepAwake::request();
}
