// The event script reader of the player's command line.
#include "FuzzSupport.h"

#include "engine/input/EventScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EventScript::read(QString::fromUtf8(FuzzSupport::bytes(data, size)));
    return 0;
}
