// qel-inspect: prints as JSON how the player reads a documentary's data file, and checks
// a whole documentary folder. The commands are listed in USAGE below.
//
// Exit status: 0 when the file was read (problems may still be listed), 1 when it
// could not be read at all (for `check`: when an error was found), 2 for a command line
// that is not understood.
#include "DocumentaryCheck.h"
#include "Inspector.h"
#include "JsonWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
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
    "  qel-inspect check DIR [--json]\n"
    "      reads a whole documentary folder (DIR/data, DIR/assets, DIR/media) and lists\n"
    "      its problems as FILE:LINE: MESSAGE, or as JSON with --json\n"
    "  qel-inspect --help | --version\n";

int usage() {
    std::fputs(USAGE, stderr);
    return Inspector::USAGE;
}

// `check DIR [--json]`: 1 when an error was found, 0 otherwise.
int check(const QStringList& arguments) {
    QStringList folders = arguments;
    const bool json = folders.removeAll("--json") > 0;
    if (folders.size() != 1 || folders.front().startsWith("--"))
        return usage();
    if (!QFileInfo(folders.front()).isDir()) {
        std::fprintf(stderr, "qel-inspect: %s is not a folder\n", folders.front().toUtf8().constData());
        return Inspector::UNREADABLE;
    }
    DocumentaryCheck documentary(folders.front());
    const CheckProblems& problems = documentary.run();
    if (json)
        problems.writeJson(stdout);
    else
        problems.writeLines(stdout);
    return problems.hasErrors() ? Inspector::UNREADABLE : Inspector::READ;
}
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
    if (arguments.value(0) == "check")
        return check(arguments.mid(1));
    Inspector inspector;
    const int status = inspector.run(arguments);
    if (status == Inspector::USAGE)
        return usage();
    JsonWriter output(stdout);
    inspector.write(output);
    return status;
}
