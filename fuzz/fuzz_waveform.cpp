// The waveform file reader, the cutting into parts and the reading of samples. A file
// the scanner takes must read the same through a document, header checks included.
#include "FuzzSupport.h"

#include "common/Options.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveDataScanner.h"
#include "waveform_data/WaveFormVO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text = FuzzSupport::bytes(data, size);
    const WaveDataVO wave = WaveDataParser::parse(text, "fuzz.xml");
    if (WaveDataScanner::scan(text) && !wave.readsLike(WaveDataParser::parseDocument(text, "fuzz.xml")))
        __builtin_trap();
    if (!wave.ok)
        return 0;
    Options::pointsFrequency = 1 + int(size % 4);
    WaveFormVO waveForm(
        "w", "", "",
        {std::make_shared<WaveFormPartVO>("a", "b"), std::make_shared<WaveFormPartVO>("b", "missing")});
    waveForm.setCuePoints({std::make_shared<CuePointVO>(nullptr, 0, "a", 0),
                           std::make_shared<CuePointVO>(nullptr, 2.5, "b", 1)});
    waveForm.setUpWithCuePoints(WaveFormVO::mapOf(waveForm.cuePoints));
    waveForm.cutIntoParts(wave);
    for (const auto& part : waveForm.parts) {
        const int count = int(part->points.size());
        for (int index = 0; index < count + 3; ++index)
            part->getPoint(index);
        part->getCenter(1);
        part->getAmplitude(1);
    }
    return 0;
}
