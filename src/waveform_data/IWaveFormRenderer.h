#pragma once

#include <memory>

class WaveFormVO;
class WaveFormPartVO;

// What the document model asks of a waveform lane when the viewer picks the other
// stream: the waveform it shows and the part it plays now (none before the first).
// The scrolling waveform view implements it. Main thread.
class IWaveFormRenderer {
public:
    virtual ~IWaveFormRenderer() = default;
    virtual std::shared_ptr<WaveFormVO> waveForm() const = 0;
    virtual WaveFormPartVO* currentPart() const = 0;
};
