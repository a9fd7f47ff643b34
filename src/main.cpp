// The player: reads its command line, builds the display root on a stage and runs.
#include "app/QEL.h"
#include "common/DeviceUtils.h"
#include "engine/Log.h"
#include "engine/display/Stage.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <clocale>
#include <cstdio>

namespace {
struct Arguments {
    QString screenshot;
    double after = 1;
    QSize windowSize{1024, 768};
    bool fullScreen = false;
};

bool parse(const QApplication& app, Arguments& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Plays the interactive documentary shipped beside this program.");
    parser.addHelpOption();
    const QCommandLineOption verbose("verbose",
                                     "Print the developer log (the qel category) to standard error.");
    const QCommandLineOption mobile("mobile",
                                    "Behave as the tablet build does (touch rules, scaled layout).");
    const QCommandLineOption fullScreen("fullscreen", "Open in full screen.");
    const QCommandLineOption size("size", "Window size in pixels (default 1024x768).", "WIDTHxHEIGHT");
    const QCommandLineOption screenshot("screenshot", "Render the stage to FILE (PNG) and exit.", "FILE");
    const QCommandLineOption after(
        "after", "With --screenshot: seconds of the clock before rendering (default 1).", "SECONDS");
    parser.addOptions({verbose, mobile, fullScreen, size, screenshot, after});
    parser.process(app);

    if (parser.isSet(verbose))
        Log::setVerbose(true);
    if (parser.isSet(mobile))
        DeviceUtils::setMobileOverride(true);
    arguments.fullScreen = parser.isSet(fullScreen);
    arguments.screenshot = parser.value(screenshot);
    bool ok = true;
    if (parser.isSet(after))
        arguments.after = parser.value(after).toDouble(&ok);
    if (!ok || arguments.after < 0) {
        std::fprintf(stderr, "qel: --after needs a number of seconds, 0 or more\n");
        return false;
    }
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split('x');
        const int width = parts.value(0).toInt();
        const int height = parts.value(1).toInt();
        if (parts.size() != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "qel: --size needs WIDTHxHEIGHT, such as 1280x720\n");
            return false;
        }
        arguments.windowSize = QSize(width, height);
    }
    return true;
}

// Renders the stage once the clock has run `after` seconds, then quits.
void scheduleScreenshot(Stage& stage, const Arguments& arguments) {
    FrameDriver::current().scheduler().delay(arguments.after, [&stage, file = arguments.screenshot] {
        const bool saved = stage.render().save(file, "PNG");
        if (!saved)
            std::fprintf(stderr, "qel: could not write the screenshot %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

// Help and screenshots need no screen: without one, they use the offscreen platform.
void chooseOffscreenWithoutDisplay(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h" || argument == "--help-all" ||
            argument == "--screenshot")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
} // namespace

int main(int argc, char** argv) {
    chooseOffscreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("qel");
    // Qt took the user's numeric locale; libmpv and the XML readers need the C one.
    std::setlocale(LC_NUMERIC, "C");

    Arguments arguments;
    if (!parse(app, arguments))
        return 2;

    RealFrameDriver driver;
    Stage stage;
    auto* root = new QEL(stage);
    stage.root()->addChild(root);
    if (arguments.fullScreen)
        stage.setDisplayState(Stage::DisplayState::FullScreen);
    stage.showWindow(arguments.windowSize.width(), arguments.windowSize.height());
    root->start();
    if (!arguments.screenshot.isEmpty())
        scheduleScreenshot(stage, arguments);
    driver.start();
    return app.exec();
}
