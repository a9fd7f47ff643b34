// The player: reads its command line, builds the display root on a stage and runs.
#include "app/AppModel.h"
#include "app/QEL.h"
#include "app/SplashView.h"
#include "common/DeviceUtils.h"
#include "engine/Log.h"
#include "engine/ProcessMemory.h"
#include "engine/display/Stage.h"
#include "engine/input/EventScript.h"
#include "engine/input/EventScriptPlayer.h"
#include "engine/io/Paths.h"
#include "engine/time/FrameTimeRecorder.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>
#include <memory>
#include <mpv/client.h>

namespace {
// What the command line asks: run the player, or answer (help, version) and exit.
enum class Reading { Run, Answered, Refused };

// What parse hands to play; the defaults hold for options not given. An empty screenshot,
// frameTimes or events means that it was not asked for. The other options have no field here:
// parse passes them straight on to AppModel, Paths, Log and DeviceUtils, before anything is built
// that could read them.
struct Arguments {
    QString screenshot;
    QString frameTimes;
    double after = 1;
    QSize windowSize{1024, 768};
    bool fullScreen = false;
    bool emptyStage = false;
    std::vector<ScriptEvent> events;
};

// Describes the format that EventScript::readFile reads; a change to one needs the same change to
// the other.
const QString EVENTS_HELP = QStringLiteral(
    "Replay the input events of FILE on the player's clock, one a line: SECONDS followed by "
    "key NAME (space, right, left, up, down, escape, enter, tab or a letter), move X Y, press X Y, "
    "release X Y, click X Y, drag X1 Y1 X2 Y2 DURATION, resize WIDTH HEIGHT, screenshot PNGFILE "
    "or quit. SECONDS count from the start and never go back; # starts a comment.");

// Describes the lines that FrameTimeRecorder::write makes. The last frame started has no line, as
// its end is not known.
const QString FRAME_TIMES_HELP = QStringLiteral(
    "At exit, write to FILE one line per display frame: when it started (seconds of the system's "
    "monotonic clock) and the main thread's processor time until the next frame started "
    "(milliseconds), which counts the painting and video pictures the frame led to.");

// Only reports: the caller still has to return or exit with a failing status.
void fail(const QString& message) {
    std::fprintf(stderr, "qel: %s\n", qPrintable(message));
}

// "1280x720" gives the parts 1280 and 720. A part that is missing or is no number reads as 0, so
// "1280" and "1280x" are refused by the same test as a size of 0, and "1x2x3" by its count of
// parts. A refused value leaves windowSize as it was.
bool readSize(const QString& value, Arguments& arguments) {
    const QStringList parts = value.split('x');
    const int width = parts.value(0).toInt();
    const int height = parts.value(1).toInt();
    if (parts.size() != 2 || width <= 0 || height <= 0) {
        fail("--size needs WIDTHxHEIGHT, such as 1280x720");
        return false;
    }
    arguments.windowSize = QSize(width, height);
    return true;
}

// The code must be spelled exactly as in AppModel::languageCodes(), case included. It is set for
// the whole process, before play builds the documentary.
bool readLanguage(const QString& code) {
    if (!AppModel::languageCodes().contains(code)) {
        fail(QString("--language needs %1, not %2").arg(AppModel::languageCodes().join(" or "), code));
        return false;
    }
    AppModel::runLanguage = code;
    return true;
}

bool readStart(const QString& button) {
    // The option's words and the splash view's notice for each. Only the notice is kept in
    // AppModel, so a new word needs no more than an entry here and a mention in the messages.
    static const QHash<QString, QString> notices{{"window", SplashView::START_NORMAL},
                                                 {"fullscreen", SplashView::START_FULLSCREEN}};
    if (!notices.contains(button)) {
        fail("--start needs window or fullscreen, not " + button);
        return false;
    }
    AppModel::commandLineStart = notices.value(button);
    return true;
}

// Another documentary's folder, laid out as beside the player (data/, assets/, media/).
// What a run keeps (the record, the documents folder's replacement files) is kept apart
// for each folder, so that previewing one changes nothing of another.
bool readDocumentary(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) {
        fail("--documentary needs a documentary's folder, not " + folder);
        return false;
    }
    // Absolute and free of links and dots, so neither the install folder nor the hash below
    // depends on the current folder or on how the path was typed.
    const QString path = info.canonicalFilePath();
    // The folder's name keeps the key readable, and the first 8 hexadecimal digits of the path's
    // hash tell apart folders of the same name in different places. A folder that is moved gets
    // another key, and so starts with fresh settings.
    const QString key =
        info.fileName() + "-" +
        QString::fromLatin1(
            QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    Paths::setInstallDir(path);
    // Qt builds this location from the application's name, so setApplicationName must come first:
    // readCommandLine calls it before parse.
    Paths::setSettingsDir(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath("documentaries/" + key));
    Paths::setDocumentsDir(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath("qel/" + info.fileName()));
    Log::debug("documentary: " + path);
    return true;
}

void printVersion() {
    // The major version is in the upper 16 bits and the minor in the lower 16: 0x20001 prints as
    // 2.1.
    const unsigned long api = mpv_client_api_version();
    std::printf("qel %s\nQt %s\nlibmpv client API %lu.%lu\n", QEL_VERSION, qVersion(), api >> 16,
                api & 0xffff);
}

bool readEvents(const QString& file, Arguments& arguments) {
    const EventScript script = EventScript::readFile(file);
    if (const auto& problem = script.problem()) {
        // A problem found on a line is told as file:line: reason; one without a line, numbered 0
        // or less, names the file alone.
        fail(problem->line > 0 ? QString("%1:%2: %3").arg(file).arg(problem->line).arg(problem->reason)
                               : QString("%1: %2").arg(file, problem->reason));
        return false;
    }
    arguments.events = script.events();
    return true;
}

// The reason, then how the player is called, on standard error.
Reading refuse(const QCommandLineParser& parser, const QString& reason) {
    fail(reason);
    std::fputs(qPrintable(parser.helpText()), stderr);
    return Reading::Refused;
}

// Answers come first, then refusals, then the settings. Nothing is applied until help, version and
// stray arguments have been dealt with, but a wrong value found later leaves the settings before
// it applied; the run ends then anyway.
Reading parse(const QCoreApplication& app, Arguments& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Plays the interactive documentary shipped beside this program, or "
                                     "the one of --documentary.");
    const QCommandLineOption help(QStringList{"h", "help"}, "Print this help and exit.");
    const QCommandLineOption version("version", "Print the versions of the player, Qt and libmpv and exit.");
    const QCommandLineOption verbose("verbose",
                                     "Print the developer log (the qel category) to standard error.");
    const QCommandLineOption mobile("mobile",
                                    "Behave as the tablet build does (touch rules, scaled layout).");
    const QCommandLineOption fullScreen("fullscreen", "Open in full screen.");
    const QCommandLineOption size("size", "Window size in pixels (default 1024x768).", "WIDTHxHEIGHT");
    const QCommandLineOption screenshot("screenshot", "Render the stage to FILE (PNG) and exit.", "FILE");
    const QCommandLineOption after(
        "after", "With --screenshot: seconds of the clock before rendering (default 1).", "SECONDS");
    const QCommandLineOption language("language",
                                      QString("The documentary's language for this run (%1); the stored "
                                              "choice is kept.")
                                          .arg(AppModel::languageCodes().join(" or ")),
                                      "CODE");
    const QCommandLineOption start("start",
                                   "Press the poster's start button, window or fullscreen, as soon as "
                                   "it takes a start (every load ended, the network usable).",
                                   "BUTTON");
    const QCommandLineOption emptyStage(
        "empty-stage", "Show the stage without the documentary: with --screenshot, a measure of how long "
                       "the window system, Qt and the player's libraries take to come up.");
    const QCommandLineOption events("events", EVENTS_HELP, "FILE");
    const QCommandLineOption frameTimes("frame-times", FRAME_TIMES_HELP, "FILE");
    const QCommandLineOption documentary(
        "documentary",
        "Play the documentary in DIR (its data/, assets/ and media/ folders, as beside this program); "
        "what a run keeps is kept for that folder alone.",
        "DIR");
    parser.addOptions({help, version, verbose, mobile, fullScreen, size, screenshot, after, language, start,
                       emptyStage, events, frameTimes, documentary});
    // parse() hands errors back, where process() would print them and end the program itself, so
    // main keeps the choice of exit status. An unknown option or a missing value ends here, even
    // beside --help.
    if (!parser.parse(app.arguments()))
        return refuse(parser, parser.errorText());
    // Asked before any value is looked at: "--help --size wrong" still prints the help.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return Reading::Answered;
    }
    if (parser.isSet(version)) {
        printVersion();
        return Reading::Answered;
    }
    // The player takes options only. A value whose option was forgotten, such as a lone 1280x720,
    // is refused rather than ignored.
    if (!parser.positionalArguments().isEmpty())
        return refuse(parser, "unknown argument " + parser.positionalArguments().first());

    // Set before the values below are read, so that the debug line of readDocumentary is shown
    // too.
    if (parser.isSet(verbose))
        Log::setVerbose(true);
    if (parser.isSet(mobile))
        DeviceUtils::setMobileOverride(true);
    arguments.fullScreen = parser.isSet(fullScreen);
    arguments.emptyStage = parser.isSet(emptyStage);
    arguments.screenshot = parser.value(screenshot);
    arguments.frameTimes = parser.value(frameTimes);
    bool ok = true;
    if (parser.isSet(after))
        arguments.after = parser.value(after).toDouble(&ok);
    if (!ok || arguments.after < 0) {
        fail("--after needs a number of seconds, 0 or more");
        return Reading::Refused;
    }
    // An option not given counts as read. The chain stops at the first wrong value, so one reason
    // is printed and the options after it are not applied. These refusals print their reason
    // alone, without the help text that refuse adds.
    const bool read = (!parser.isSet(documentary) || readDocumentary(parser.value(documentary))) &&
                      (!parser.isSet(size) || readSize(parser.value(size), arguments)) &&
                      (!parser.isSet(language) || readLanguage(parser.value(language))) &&
                      (!parser.isSet(start) || readStart(parser.value(start))) &&
                      (!parser.isSet(events) || readEvents(parser.value(events), arguments));
    return read ? Reading::Run : Reading::Refused;
}

// Renders the stage once the clock has run `after` seconds, then quits.
void scheduleScreenshot(Stage& stage, const Arguments& arguments) {
    // The task belongs to the current driver's scheduler, so a driver must exist by now, and it
    // runs only as frames are driven. It holds the stage by reference, which must therefore
    // outlive the event loop, but has its own copy of the file name. With an `after` of 1, it runs
    // in the first frame that finds the clock a second further on.
    FrameDriver::current().scheduler().delay(arguments.after, [&stage, file = arguments.screenshot] {
        const bool saved = stage.render().save(file, "PNG");
        if (!saved)
            fail("could not write the screenshot " + file);
        // Ends app.exec() in play, which gets this status back and can still write the frame
        // times.
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

// Plays the script from the clock's start; its quit exits with 0, a screenshot that
// cannot be written with 1.
std::unique_ptr<EventScriptPlayer> startEvents(Stage& stage, const Arguments& arguments) {
    auto player = std::make_unique<EventScriptPlayer>(stage, arguments.events);
    // Both listeners are added before start(), so that nothing the player dispatches from then on
    // is missed.
    player->quitSgnl.add([] { QCoreApplication::exit(0); });
    player->screenshotFailedSgnl.add([](const QString& file) {
        fail("could not write the screenshot " + file);
        QCoreApplication::exit(1);
    });
    player->start();
    return player;
}

// The run's exit status, or 1 when the frame times cannot be written.
int writeFrameTimes(const FrameTimeRecorder& recorder, const QString& file, int status) {
    // A status that was already a failure gives way to 1 as well.
    if (recorder.write(file))
        return status;
    fail("could not write the frame times " + file);
    return 1;
}

// Screenshots and event scripts need no screen: without one, they use the offscreen
// platform.
void chooseOffscreenWithoutDisplay(int argc, char** argv) {
    // A platform or display already named in the environment is left alone. This has to run before
    // the QApplication is built, which picks its platform from QT_QPA_PLATFORM as it is
    // constructed.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h" || argument == "--version" ||
            argument == "--screenshot" || argument == "--events")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The command line is read before the window system is asked for: an answer (help,
// version) or a refusal needs no display, and a machine without one still gets it.
Reading readCommandLine(int argc, char** argv, Arguments& arguments) {
    // Gone when this function returns, as it must be: Qt allows one application object at a time,
    // and main builds the QApplication next.
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName("qel");
    return parse(reader, arguments);
}

// The documentary (or the empty stage) shown until the run ends; its exit status.
int play(QApplication& app, const Arguments& arguments) {
    // These go in reverse order at the end. The stage goes before the driver, which holds the
    // scheduler and clock that displayed objects work with, and the driver before the recorder it
    // points to.
    FrameTimeRecorder frameTimes;
    RealFrameDriver driver;
    if (!arguments.frameTimes.isEmpty())
        driver.recordFrameTimes(&frameTimes);
    Stage stage;
    // Null for an empty stage; the window, the screenshot and the event script work the same
    // without it.
    auto* root = arguments.emptyStage ? nullptr : new QEL(stage);
    if (root)
        stage.root()->addChild(root);
    // Set before the window is shown, so that it need not open at its normal size first.
    if (arguments.fullScreen)
        stage.setDisplayState(Stage::DisplayState::FullScreen);
    stage.showWindow(arguments.windowSize.width(), arguments.windowSize.height());
    if (root)
        root->start();
    // The screenshot and the script are both set up before the driver starts, so their seconds
    // count from the same clock time, however long building the stage took.
    if (!arguments.screenshot.isEmpty())
        scheduleScreenshot(stage, arguments);
    // Kept here for as long as the event loop runs, and destroyed before the stage it plays on.
    const auto events = arguments.events.empty() ? nullptr : startEvents(stage, arguments);
    driver.start();
    // Returns at the first QCoreApplication::exit, with its status, or when Qt quits by itself, as
    // it does after the last window closes.
    const int status = app.exec();
    return arguments.frameTimes.isEmpty() ? status
                                          : writeFrameTimes(frameTimes, arguments.frameTimes, status);
}

} // namespace

// Exits with 0 after an answer, 2 when the command line is refused, and otherwise with the status
// of play, where 1 means that an output could not be written.
int main(int argc, char** argv) {
    ProcessMemory::keepLargeBlocksApart();
    Arguments arguments;
    const Reading reading = readCommandLine(argc, argv, arguments);
    if (reading != Reading::Run)
        return reading == Reading::Answered ? 0 : 2;
    // Only now is the window system needed, and its platform must be settled before the next line.
    chooseOffscreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("qel");
    // Qt took the user's numeric locale; libmpv and the XML readers need the C one.
    std::setlocale(LC_NUMERIC, "C");
    // The stage and the driver are destroyed by the time this returns, so any deletion they put
    // off on their way out is handled below, while the application object still exists.
    const int status = play(app, arguments);
    // What the screen let go for the event loop to delete as it ended (libmpv cores among
    // them, whose threads would otherwise still run) goes now: that loop has stopped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
