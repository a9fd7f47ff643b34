// qel-bench-inspect-memory [SECTIONS]: the peak memory of the makers' tool reading a
// content file of SECTIONS sections (300,000 unless told) with `qel-inspect content`,
// against the peak memory of the player reading the same file, measured in the same
// run. The player runs headless with a home of its own, whose documents folder holds
// the file in place of the shipped content; it renders one screenshot and quits, and
// counts only once its log says it has read the whole file. The tool's answer goes to
// /dev/null.
//
// Each side runs three times, turn about; each figure is the median of the peak
// resident memory of its runs (wait4). Prints "inspect peak MB: X", "player peak MB: Y"
// and "ratio: R" (X / Y).
#include "LongContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {
constexpr int DEFAULT_SECTIONS = 300000;
constexpr int RUNS = 3;

// The null-terminated array of C strings execve takes, pointing into `strings`.
std::vector<char*> pointersTo(std::vector<QByteArray>& strings) {
    std::vector<char*> pointers;
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<QByteArray> local8Bit(const QStringList& strings) {
    std::vector<QByteArray> converted;
    for (const QString& string : strings)
        converted.push_back(string.toLocal8Bit());
    return converted;
}

// Runs `command` in `environment`, its output thrown away and its errors written to
// `errorsPath`; gives its peak resident memory in MB, or -1 when it did not exit with 0.
double peakMegabytes(const QStringList& command, const QProcessEnvironment& environment,
                     const QString& errorsPath) {
    std::vector<QByteArray> arguments = local8Bit(command);
    std::vector<QByteArray> variables = local8Bit(environment.toStringList());
    const QByteArray errors = errorsPath.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0].constData(), &actions, nullptr,
                                    pointersTo(arguments).data(), pointersTo(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Measurement {
public:
    explicit Measurement(const QTemporaryDir& folder)
        : m_content(folder.filePath("data/fr/content.xml")), m_home(folder.filePath("home")),
          m_errors(folder.filePath("errors.log")) {}

    bool prepare(int sections) {
        return QDir().mkpath(QFileInfo(m_content).path()) && QDir().mkpath(m_home + "/Documents") &&
               LongContent::write(m_content, sections) &&
               QFile::copy(m_content, m_home + "/Documents/content_fr.xml");
    }

    double contentMegabytes() const { return double(QFileInfo(m_content).size()) / (1024 * 1024); }

    double inspectorPeak() const {
        return peakMegabytes({binary("qel-inspect"), "content", m_content},
                             QProcessEnvironment::systemEnvironment(), m_errors);
    }

    // -1 as well when the player quit before it had read the whole file.
    double playerPeak() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", m_home);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const double peak = peakMegabytes(
            {binary("qel"), "--verbose", "--screenshot", m_home + "/screen.png", "--after", "1"}, environment,
            m_errors);
        return playerReadItAll() ? peak : -1;
    }

private:
    static QString binary(const QString& name) { return QCoreApplication::applicationDirPath() + "/" + name; }

    bool playerReadItAll() const {
        QFile log(m_errors);
        const QByteArray said = "element " + LongContent::MISSING_ELEMENT.toUtf8() + " not found";
        return log.open(QIODevice::ReadOnly) && log.readAll().contains(said);
    }

    QString m_content;
    QString m_home;
    QString m_errors;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int sections = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_SECTIONS;
    QTemporaryDir folder;
    Measurement measurement(folder);
    if (!folder.isValid() || !measurement.prepare(sections)) {
        std::fprintf(stderr, "qel-bench-inspect-memory: cannot write the content file\n");
        return 1;
    }
    std::vector<double> inspector;
    std::vector<double> player;
    for (int run = 0; run < RUNS; ++run) {
        inspector.push_back(measurement.inspectorPeak());
        player.push_back(measurement.playerPeak());
        if (inspector.back() < 0 || player.back() < 0) {
            std::fprintf(stderr, "qel-bench-inspect-memory: %s failed\n",
                         inspector.back() < 0 ? "qel-inspect" : "the player");
            return 1;
        }
    }
    const double inspectPeak = median(inspector);
    const double playerPeak = median(player);
    std::printf("sections: %d, content file: %.1f MB, %d runs each, medians\n", sections,
                measurement.contentMegabytes(), RUNS);
    std::printf("inspect peak MB: %.1f\n", inspectPeak);
    std::printf("player peak MB: %.1f\n", playerPeak);
    std::printf("ratio: %.2f\n", inspectPeak / playerPeak);
    return 0;
}
