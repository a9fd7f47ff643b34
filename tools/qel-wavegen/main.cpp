// qel-wavegen: the makers' tool that computes the player's waveform files from media and
// writes cue-point files from lists of names and times.
#include "AudioEnvelopeReader.h"
#include "CuePointFileWriter.h"
#include "WaveformFileWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Passed both to the reader and into the written settings; the two must agree, or the file would
// state a wrong rate for its points.
constexpr int FRAMES_PER_SECOND = 25;

constexpr const char* USAGE =
    "usage:\n"
    "  qel-wavegen wave <media file> <waveform file> [--max-value V] [--delta N]\n"
    "      one point per 1/25 s frame, value = peak amplitude in percent of full scale\n"
    "  qel-wavegen cues <list file> <cue-point file>\n"
    "      list: one \"name seconds\" pair per line; '#' starts a comment line\n"
    "  qel-wavegen --help | --version\n";

int usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// Status 1 means the work itself failed; a command line not understood gives 2 through usage().
int fail(const std::string& message) {
    std::fprintf(stderr, "qel-wavegen: %s\n", message.c_str());
    return 1;
}

// Takes the options as name and value pairs in any order; a repeated one keeps its last value. An
// unknown name, or a value that std::stod or std::stoi rejects by throwing, gives false.
bool readOptions(const std::vector<std::string>& extra, WaveformFileWriter::Settings& settings) {
    for (size_t i = 0; i + 1 < extra.size(); i += 2) {
        try {
            if (extra[i] == "--max-value")
                settings.maxValue = std::stod(extra[i + 1]);
            else if (extra[i] == "--delta")
                settings.delta = std::stoi(extra[i + 1]);
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // The loop stops before a name left without a value, so an odd count is refused here:
    // "--delta" alone has size 1 and gives false.
    return extra.size() % 2 == 0;
}

int makeWaveform(const std::string& media, const std::string& output, const std::vector<std::string>& extra) {
    WaveformFileWriter::Settings settings;
    settings.framesPerSecond = FRAMES_PER_SECOND;
    // Done before the media is decoded, so a mistyped option costs no decoding and writes no file.
    if (!readOptions(extra, settings))
        return usage();
    AudioEnvelopeReader reader;
    auto values = reader.read(media, FRAMES_PER_SECOND);
    if (!values)
        return fail(reader.error());
    WaveformFileWriter writer;
    if (!writer.write(output, *values, settings))
        return fail(writer.error());
    return 0;
}

int makeCuePoints(const std::string& list, const std::string& output) {
    CuePointFileWriter writer;
    if (!writer.write(list, output))
        return fail(writer.error());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Decoder chatter about a file's padding is not the maker's concern; real errors still show.
    av_log_set_level(AV_LOG_ERROR);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--version"}) {
        // The two strings are joined at compile time, so QEL_VERSION must be defined as a string
        // literal.
        std::puts("qel-wavegen " QEL_VERSION);
        return 0;
    }
    if (arguments == std::vector<std::string>{"--help"}) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // Both commands need two paths after their name, which makes four entries with the program's
    // own. Past this test argv[1] to argv[3] exist, and argv + 4 is at most the end of the list.
    if (argc < 4)
        return usage();
    const std::string command = argv[1];
    std::vector<std::string> extra(argv + 4, argv + argc);
    if (command == "wave")
        return makeWaveform(argv[2], argv[3], extra);
    // This command takes no options, so anything after its two paths falls through to the usage
    // text.
    if (command == "cues" && extra.empty())
        return makeCuePoints(argv[2], argv[3]);
    return usage();
}
