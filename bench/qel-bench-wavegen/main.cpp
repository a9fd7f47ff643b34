// qel-bench-wavegen: how long qel-wavegen takes to turn a film's sound into a waveform file,
// against ffmpeg decoding the same audio to nothing, measured in the same run on the same file.
// The last line is "ratio: R" (wavegen time / ffmpeg time, medians of alternating runs).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int RUNS = 7;
constexpr int SOUND_SECONDS = 600;

bool runQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

double secondsFor(const QString& program, const QStringList& arguments) {
    QElapsedTimer timer;
    timer.start();
    if (!runQuietly(program, arguments)) {
        std::fprintf(stderr, "qel-bench-wavegen: %s failed\n", qPrintable(program));
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString sound = dir.filePath("film.mp3");
    const QString wave = dir.filePath("film.xml");
    // Ten minutes of stereo MP3 at 44.1 kHz whose loudness moves like speech.
    const QString source = QStringLiteral("aevalsrc='0.4*sin(2*PI*220*t)*abs(sin(2*PI*0.7*t))|"
                                          "0.3*sin(2*PI*330*t)*abs(sin(2*PI*0.5*t))':d=%1:s=44100")
                               .arg(SOUND_SECONDS);
    if (!runQuietly("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", source, "-b:a", "128k", sound})) {
        std::fprintf(stderr, "qel-bench-wavegen: cannot make the test sound\n");
        return 1;
    }
    const QString wavegen = QCoreApplication::applicationDirPath() + "/qel-wavegen";
    std::vector<double> wavegenTimes;
    std::vector<double> ffmpegTimes;
    for (int run = 0; run < RUNS; ++run) {
        ffmpegTimes.push_back(secondsFor(
            "ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", sound, "-vn", "-f", "null", "-"}));
        wavegenTimes.push_back(secondsFor(wavegen, {"wave", sound, wave}));
    }
    const double wavegenSeconds = median(wavegenTimes);
    const double ffmpegSeconds = median(ffmpegTimes);
    std::printf("sound: %d s stereo MP3, %d alternating runs each, medians\n", SOUND_SECONDS, RUNS);
    std::printf("ffmpeg decode to null: %.3f s\n", ffmpegSeconds);
    std::printf("qel-wavegen wave:      %.3f s\n", wavegenSeconds);
    std::printf("ratio: %.2f\n", wavegenSeconds / ffmpegSeconds);
    return 0;
}
