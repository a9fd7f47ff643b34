// The language data reader (YAML).
#include "FuzzSupport.h"

#include "core/LoadLanguageParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadLanguageParser parser;
    // fromUtf8 turns invalid bytes into replacement characters, so the parser gets well-formed
    // text whatever the input.
    parser.parseData(QString::fromUtf8(FuzzSupport::bytes(data, size)));
    return 0;
}
