/*
 * Undoes in one static call what a test changed in static state, which outlives the fixture and
 * would otherwise carry over into the next test.
 */
#include "ClassWideSettingsGuard.h"

#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/io/Paths.h"
#include "engine/media/HlsVariantChecks.h"
#include "engine/media/RenditionSwitcher.h"

#include <optional>

void ClassWideSettingsGuard::reset() {
    Options::resetToBuiltIn();
    DeviceUtils::setMobileOverride(std::nullopt);
    DeviceUtils::ratioH = DeviceUtils::ratioV = 1;
    Connectivity::resetConnected();
    Paths::setInstallDir({});
    ResourceManager::setLocalisation("");
    // Set outright, so a load left unfinished is not counted afterwards.
    ResourceManager::loadingAssets = 0;
    ResourceManager::getDebugPathFunction = nullptr;
    RenditionSwitcher::resetMeasurements();
    HlsVariantChecks::forget();
}
