#pragma once

// Shared by the benchmarks that run the player in their own process; header only, as
// ShippedOptions.h is.
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>

// The benchmark's application as the player's own: headless unless told otherwise, with
// the player's name and C numbers, and a home folder of its own for the run, so that the
// viewer's own settings and the tutorials they have seen play no part.
class HeadlessApplication {
public:
    HeadlessApplication(int& argc, char** argv) : m_environment(prepare(home)), m_application(argc, argv) {
        QApplication::setApplicationName("qel");
        std::setlocale(LC_NUMERIC, "C");
    }

    QTemporaryDir home;

private:
    // Before the application, which reads the environment.
    static bool prepare(const QTemporaryDir& home) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("XDG_DOCUMENTS_DIR");
        qunsetenv("XDG_CONFIG_HOME");
        return true;
    }

    bool m_environment;
    QApplication m_application;
};
