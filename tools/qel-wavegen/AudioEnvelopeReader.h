#pragma once
// Decodes the first audio stream of a media file and measures the sound's amplitude in
// consecutive frames of 1/framesPerSecond seconds. Single-threaded, one file per call; on
// failure read() returns nothing and error() says why (never throws, never exits).
#include <optional>
#include <string>
#include <vector>

class AudioEnvelopeReader {
public:
    // Peak absolute sample of each frame, mixed down to one channel, as a percentage of
    // full scale (0 to 100). The last, partial frame counts as a frame.
    std::optional<std::vector<double>> read(const std::string& mediaPath, int framesPerSecond);
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};
