#include "app/QEL.h"

#include "engine/display/FontRegistry.h"
#include "engine/io/Paths.h"

namespace {
// The faces travel with the player (assets/fonts), so the documentary looks the same
// on every machine, whatever fonts the system has.
const QString DIN_FACE = QStringLiteral("assets/fonts/OSP-DIN.ttf");
const QString MEDIUM_FACE = QStringLiteral("assets/fonts/Inter-Medium.otf");
} // namespace

void QEL::start() {
    FontRegistry::registerFace(Paths::resolve(DIN_FACE), "DINSchrift");
    FontRegistry::registerFace(Paths::resolve(MEDIUM_FACE), "HelveticaMedium");
    startApp();
}
