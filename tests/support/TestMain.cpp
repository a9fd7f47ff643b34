// The test executables' entry: one QApplication on the offscreen platform, the C
// numeric locale (as the player sets it), a watch that fails a test on any warning
// it did not expect, then GoogleTest.
//
// With QEL_TEST_NUMERIC_LOCALE set (fr_FR.UTF-8, say), the tests run under that
// numeric locale instead, to show that the readers do not lean on the player's
// start-up setting; a locale that cannot be had fails the run rather than quietly
// testing under C.
#include "ExpectedWarning.h"

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {
bool setNumericLocale() {
    const QByteArray wanted = qgetenv("QEL_TEST_NUMERIC_LOCALE");
    if (wanted.isEmpty())
        return std::setlocale(LC_NUMERIC, "C") != nullptr;
    if (!std::setlocale(LC_NUMERIC, wanted.constData()) ||
        std::strcmp(std::localeconv()->decimal_point, ".") == 0) {
        std::fprintf(stderr, "the numeric locale %s cannot be had, or it writes decimals with a point\n",
                     wanted.constData());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The whole locale, so that Qt's own set-up and any process a test starts share it.
    if (!qgetenv("QEL_TEST_NUMERIC_LOCALE").isEmpty())
        qputenv("LC_ALL", qgetenv("QEL_TEST_NUMERIC_LOCALE"));
    // Qt warns without a runtime folder; a private one serves when none is given.
    QTemporaryDir runtimeDir;
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    ExpectedWarning::installWatch();
    QApplication app(argc, argv);
    if (!setNumericLocale())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
