/*
 * Until a state is stored, the first read assumes a connection on desktop and none on mobile.
 */
#include "common/Connectivity.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"

bool Connectivity::connected() {
    if (!m_connected)
        m_connected = !DeviceUtils::isMobile();
    return *m_connected || !Options::useRTMP;
}
