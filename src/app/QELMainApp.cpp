/*
 * Puts the class-wide options, network signal and debug path in place before startMain(), which
 * can build the whole context before it returns.
 */
#include "app/QELMainApp.h"

#include "app/AppModel.h"
#include "app/NetworkMonitor.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/Log.h"
#include "engine/io/KeepAwake.h"
#include "engine/io/Paths.h"

#include <QDir>
#include <QFileInfo>

void QELMainApp::startApp() {
    // Every relative file of the documentary is read from there: the log says which tree.
    Log::debug("files from " + Paths::installDir());
    // A "media" entry in the install directory switches both flags together; without one they keep
    // their values.
    if (QFileInfo::exists(QDir(Paths::installDir()).filePath("media"))) {
        Options::useRTMP = false;
        Options::useLocalMedia = true;
    }
    NetworkMonitor::init();
    AppModel::networkStatusSgnl = &NetworkMonitor::networkStatusSgnl();
    ResourceManager::getDebugPathFunction = [](const QString& name) {
        return Paths::documentsFile(name);
    };
    startMain();
    KeepAwake::request();
}
