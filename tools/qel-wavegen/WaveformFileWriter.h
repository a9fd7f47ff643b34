#pragma once
// Writes a waveform file: root "wave" with framesPerSecond, the optional maxValue and delta,
// and one point per frame in ascending frame order. Returns false with error() set when the
// file cannot be written; a partly written file is removed.
#include <optional>
#include <string>
#include <vector>

class WaveformFileWriter {
public:
    struct Settings {
        int framesPerSecond = 25;
        int delta = 0;                  // written, and added to every frame number, when not 0
        std::optional<double> maxValue; // written only when given
    };

    bool write(const std::string& path, const std::vector<double>& values, const Settings& settings);
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};
