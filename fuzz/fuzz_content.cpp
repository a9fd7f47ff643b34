// The content file reader, with the section rules its records apply while built.
#include "FuzzSupport.h"

#include "content/ContentParser.h"
#include "waveform_data/WaveFormVO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentParser parser("fuzz.xml", FuzzSupport::bytes(data, size));
    if (const auto chapters = parser.parseText()) {
        for (const auto& chapter : *chapters) {
            for (const auto& section : chapter->sections) {
                for (const auto& waveForm : section->waveForms()) {
                    // A section's list may hold null wave forms, which count as having no parts.
                    // The conditional yields a list of its own, which the loop keeps alive until
                    // it ends.
                    for (const auto& part : waveForm ? waveForm->parts : WaveFormVO::PartList{})
                        section->getWaveFormWithPart(part.get());
                }
                section->resetVideos();
                section->nextForPan();
            }
        }
    }
    // The chapters went out of scope with the if above, so loads that reading started complete
    // here after this function has let go of its records.
    FuzzSupport::settle();
    return 0;
}
