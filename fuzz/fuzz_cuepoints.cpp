// The cue-point file reader and the switching rule on the names it reads.
#include "FuzzSupport.h"

#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveFormVO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<ReadProblemVO> problems;
    const auto cuePoints =
        CuePointsParser::parse(FuzzSupport::bytes(data, size), nullptr, "fuzz.xml", &problems);
    // Without a list there are no names to try, and the dereference below would be invalid.
    if (!cuePoints)
        return 0;
    // One fixed part gives the switching rule something to choose from, while each name read plays
    // the part being left, one that does not belong to this wave form.
    WaveFormVO other("other", "", "", {std::make_shared<WaveFormPartVO>("a", "b")});
    for (const auto& cuePoint : *cuePoints) {
        const WaveFormPartVO playing(cuePoint->name, "");
        other.getNextWaveFormPart(&playing);
    }
    return 0;
}
