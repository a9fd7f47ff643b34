// qel-inspect: prints as JSON how the player reads a documentary's data file,. The commands are listed in
// USAGE below.
//
// Exit status: 0 when the file was read (problems may still be listed), 1 when it
// could not be read at all, 2 for a command line
// that is not understood.
#include "Inspector.h"
#include "JsonWriter.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>

namespace {
constexpr const char* USAGE =
    "usage:\n"
    "  qel-inspect options FILE [--mobile]\n"
    "  qel-inspect content FILE [--mobile]\n"
    "  qel-inspect cuepoints FILE\n"
    "  qel-inspect waveform WAVEFILE CUEFILE --part START:END ... [--points-frequency N]\n"
    "  qel-inspect next-part NAME\n"
    "  qel-inspect subtitles FILE\n"
    "  qel-inspect analytics FILE\n"
    "  qel-inspect --help | --version\n";
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    if (arguments == QStringList{"--version"}) {
        std::puts("qel-inspect " QEL_VERSION);
        return 0;
    }
    if (arguments == QStringList{"--help"}) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    Inspector inspector;
    const int status = inspector.run(arguments);
    if (status == Inspector::USAGE) {
        std::fputs(USAGE, stderr);
        return status;
    }
    JsonWriter output(stdout);
    inspector.write(output);
    return status;
}
