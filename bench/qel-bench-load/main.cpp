// qel-bench-load [FOLDER]: how long the player takes to load a whole documentary's data
// (options, content, every cue-point and waveform file, through its own loaders and
// their worker threads) against reading the same files and parsing their bytes with
// pugixml alone, measured in the same run; then the same for a programme ten times
// longer made of ten copies of it. The documentary is the one in FOLDER/data, by
// default the shipped one beside the executable.
//
// Both sides read the same files on the same worker pool the player's loaders use; the
// baseline parses each with pugixml, with the options the player's document readers
// use for that kind of file. (The player reads waveform files of the tools' plain
// shape with a scanner of its own; that is part of what is measured.) Runs of the two
// sides alternate, so a machine that gets busier or quieter weighs on both alike, and
// each figure is the fastest of many runs. Beside the elapsed times it prints the
// processor time of each side (all threads), which a busy machine disturbs far less.
//
// Prints "ratio: R" (player over bare parse), "ratio 10x: R" and "growth: G" (the
// player's time for the long programme over its time for the short one).
#include "ProgrammeCopies.h"

#include "common/Options.h"
#include "common/ResourceManager.h"
#include "doc/DocModel.h"
#include "engine/context/Injector.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform_data/WaveFormVO.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <pugixml.hpp>
#include <vector>

namespace {
constexpr int REPETITIONS = 100;
const QString LANGUAGE = QStringLiteral("fr");

// Elapsed and processor seconds of one run; negative when the run failed.
struct Times {
    double wall = -1;
    double cpu = -1;
};

class Stopwatch {
public:
    Stopwatch() : m_cpuStart(cpuSeconds()) { m_wall.start(); }
    Times stop(bool ok) const {
        return ok ? Times{m_wall.nsecsElapsed() / 1e9, cpuSeconds() - m_cpuStart} : Times{};
    }

private:
    static double cpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + now.tv_nsec / 1e9;
    }
    QElapsedTimer m_wall;
    double m_cpuStart;
};

struct DataFile {
    QString path;
    unsigned parseOptions;
};

// Waveform files are parsed with pugixml's minimal options by the player, the rest
// with its defaults.
std::vector<DataFile> filesUnder(const QString& root) {
    const QString waveForms = QDir(root).filePath(WaveFormVO::WAVEFORMS_FOLDER);
    std::vector<DataFile> files;
    QDirIterator it(root + "/data", {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.push_back({path, path.startsWith(waveForms) ? pugi::parse_minimal : pugi::parse_default});
    }
    return files;
}

bool readAndParse(const DataFile& file) {
    QFile input(file.path);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    pugi::xml_document document;
    return document.load_buffer(bytes.constData(), size_t(bytes.size()), file.parseOptions) &&
           document.document_element();
}

// The baseline: the same files read and parsed by pugixml, on the loaders' worker pool.
// The two sides stay out of line so that a profiler can tell them apart
// (valgrind --tool=callgrind --dump-before='*LoadTimes*' --dump-after='*LoadTimes*').
[[gnu::noinline]] Times bareLoadTimes(const std::vector<DataFile>& files) {
    std::atomic<size_t> parsed = 0;
    const Stopwatch stopwatch;
    for (const DataFile& file : files) {
        QThreadPool::globalInstance()->start([&file, &parsed] {
            if (readAndParse(file))
                ++parsed;
        });
    }
    QThreadPool::globalInstance()->waitForDone();
    return stopwatch.stop(parsed == files.size());
}

// Every waveform with a data file holds samples once its loads are done.
bool everyWaveFormFilled(const DocModel& model) {
    for (const auto& chapter : model.chapters()) {
        for (const auto& section : chapter->sections) {
            for (const auto& video : section->videoElements) {
                const auto& waveForm = video->waveForm;
                if (waveForm && waveForm->src && !waveForm->parts.empty() &&
                    waveForm->parts[0]->points.empty())
                    return false;
            }
        }
    }
    return true;
}

// Fails when the load did not complete as the player needs it.
[[gnu::noinline]] Times playerLoadTimes() {
    Injector injector;
    DocModel model(injector);
    ResourceManager::loadingAssets = 0;
    const Stopwatch stopwatch;
    Options::init(nullptr);
    model.initData();
    const bool settled = Loader::waitForAll(120000);
    const Times times = stopwatch.stop(true);
    const bool complete = settled && ResourceManager::loadingAssets == 0 && !model.chapters().empty() &&
                          everyWaveFormFilled(model);
    return complete ? times : Times{};
}

struct Measurement {
    Times player;
    Times bare;
};

void keepFastest(Times& best, const Times& run) {
    best.wall = std::min(best.wall, run.wall);
    best.cpu = std::min(best.cpu, run.cpu);
}

// The fastest run of each side, the two sides taking turns.
Measurement fastestOfAlternateRuns(const std::vector<DataFile>& files) {
    Measurement best{{1e9, 1e9}, {1e9, 1e9}};
    for (int i = 0; i < REPETITIONS; ++i) {
        const Times bare = bareLoadTimes(files);
        const Times player = playerLoadTimes();
        if (bare.wall < 0 || player.wall < 0)
            return {};
        keepFastest(best.bare, bare);
        keepFastest(best.player, player);
    }
    return best;
}

Measurement measure(const QString& shipped, int copies) {
    QTemporaryDir root;
    if (!root.isValid() || !ProgrammeCopies::write(shipped, root.path(), copies, LANGUAGE))
        return {};
    Paths::setInstallDir(root.path());
    ResourceManager::setLocalisation(LANGUAGE);
    const Measurement result = fastestOfAlternateRuns(filesUnder(root.path()));
    Paths::setInstallDir({});
    return result;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The shipped documentary beside the executable, or the one named on the command line.
    const QString shipped = argc > 1 ? QString::fromLocal8Bit(argv[1]) : Paths::installDir();
    const Measurement once = measure(shipped, 1);
    const Measurement tenTimes = measure(shipped, 10);
    if (once.player.wall <= 0 || tenTimes.player.wall <= 0 || once.bare.wall <= 0 ||
        tenTimes.bare.wall <= 0) {
        std::fprintf(stderr, "qel-bench-load: the data did not load\n");
        return 1;
    }
    std::printf("player 1x: %.2f ms, bare parse 1x: %.2f ms\n", once.player.wall * 1e3, once.bare.wall * 1e3);
    std::printf("player 10x: %.2f ms, bare parse 10x: %.2f ms\n", tenTimes.player.wall * 1e3,
                tenTimes.bare.wall * 1e3);
    std::printf("processor time, player 1x: %.2f ms, bare parse 1x: %.2f ms\n", once.player.cpu * 1e3,
                once.bare.cpu * 1e3);
    std::printf("processor time, player 10x: %.2f ms, bare parse 10x: %.2f ms\n", tenTimes.player.cpu * 1e3,
                tenTimes.bare.cpu * 1e3);
    std::printf("processor time ratio: %.2f, 10x: %.2f, growth: %.2f\n", once.player.cpu / once.bare.cpu,
                tenTimes.player.cpu / tenTimes.bare.cpu, tenTimes.player.cpu / once.player.cpu);
    std::printf("ratio: %.2f\n", once.player.wall / once.bare.wall);
    std::printf("ratio 10x: %.2f\n", tenTimes.player.wall / tenTimes.bare.wall);
    std::printf("growth: %.2f\n", tenTimes.player.wall / once.player.wall);
    return 0;
}
