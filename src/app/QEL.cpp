/*
 * Registers both typefaces before startApp(), because the whole context start-up, first screen
 * included, can run inside that call.
 */
#include "app/QEL.h"

#include "common/AssetFileNames.h"
#include "engine/display/FontRegistry.h"
#include "engine/io/Paths.h"

void QEL::start() {
    FontRegistry::registerFace(Paths::resolve(AssetFileNames::DIN_FACE), "DINSchrift");
    FontRegistry::registerFace(Paths::resolve(AssetFileNames::MEDIUM_FACE), "HelveticaMedium");
    startApp();
}
