// The options file reader, on desktop and on mobile.
#include "FuzzSupport.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DeviceUtils::setMobileOverride(size % 2 == 1);
    Options::applyText(FuzzSupport::bytes(data, size));
    Options::resetToBuiltIn();
    return 0;
}
