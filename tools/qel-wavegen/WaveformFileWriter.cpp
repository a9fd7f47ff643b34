/*
 * Formats the whole waveform as text in one string, then writes it to disk in a single call. The
 * output is opened first, so an unwritable path fails before any formatting, and an existing file
 * is emptied at that moment.
 */
#include "WaveformFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

bool WaveformFileWriter::write(const std::string& path, const std::vector<double>& values,
                               const Settings& settings) {
    m_error.clear();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        m_error = "cannot write " + path;
        return false;
    }
    // Hand-formatted rather than through a DOM: a long film has hundreds of thousands of points.
    std::string text;
    // An estimate that spares reallocations: the line for frame 5 with value 12.34 takes 37 bytes.
    // The string still grows if needed.
    text.reserve(values.size() * 40 + 256);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wave>\n";
    text += "  <framesPerSecond>" + std::to_string(settings.framesPerSecond) + "</framesPerSecond>\n";
    char number[64];
    if (settings.maxValue) {
        std::snprintf(number, sizeof number, "%.2f", *settings.maxValue);
        text += std::string("  <maxValue>") + number + "</maxValue>\n";
    }
    if (settings.delta != 0)
        text += "  <delta>" + std::to_string(settings.delta) + "</delta>\n";
    text += "  <points>\n";
    for (size_t frame = 0; frame < values.size(); ++frame) {
        std::snprintf(number, sizeof number, "    <point frame=\"%zu\" value=\"%.2f\"/>\n",
                      frame + static_cast<size_t>(settings.delta), values[frame]);
        text += number;
    }
    text += "  </points>\n</wave>\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a failure such as a full disk shows in the check that
    // follows.
    out.close();
    if (!out) {
        m_error = "cannot write " + path;
        std::error_code ignored;
        // The error_code overload does not throw, so the write error stays the one reported.
        std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}
