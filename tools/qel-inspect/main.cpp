// qel-inspect: prints as JSON how the player reads a documentary's data file.
//
//   qel-inspect options FILE [--mobile]
//   qel-inspect content FILE [--mobile]
//   qel-inspect cuepoints FILE
//   qel-inspect waveform WAVEFILE CUEFILE --part START:END ... [--points-frequency N]
//   qel-inspect next-part NAME
//   qel-inspect subtitles FILE
//   qel-inspect analytics FILE
//
// Exit status: 0 when the file was read (problems may still be listed), 1 when it
// could not be read at all, 2 for a command line that is not understood.
#include "Inspector.h"
#include "JsonWriter.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    Inspector inspector;
    const int status = inspector.run(arguments);
    JsonWriter output(stdout);
    inspector.write(output);
    return status;
}
