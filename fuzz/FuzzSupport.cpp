/*
 * Prepares the process for fuzzing and waits for the loader's work to finish.
 */
#include "FuzzSupport.h"

#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <clocale>

void FuzzSupport::initialize() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "qel-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir installDir;
    std::setlocale(LC_NUMERIC, "C");
    Paths::setInstallDir(installDir.path());
}

void FuzzSupport::settle() {
    Loader::waitForAll(1000);
}
