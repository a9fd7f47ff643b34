// qel-bench-soak [--size WxH] [--passes N]: how the player's memory holds over the whole
// programme played again and again, at the right arrow (see ProgrammeSoak): headless at
// WxH (1024x768 unless told; 1920x1080 is the other size it is measured at), N passes
// (6 unless told, 4 at least).
//
// Prints the process's resident memory once the first section has come in from the
// poster ("rss start MiB:") and at the end of each pass ("rss pass N MiB:"), the most it held
// up to the end of the last pass ("rss peak MiB:", the kernel's high-water mark, which
// counts the start-up too), and "growth last passes %:", how much the resident memory
// grew over the last three passes, from the end of pass N-3 to the end of pass N, in
// percent of the former. Needs the demo media (scripts/make-demo-media).
#include "ProgrammeSoak.h"

#include <QApplication>
#include <QFileInfo>
#include <clocale>
#include <cstdio>
#include <optional>

namespace {
const QString MEDIA = QStringLiteral("media");
constexpr int DEFAULT_PASSES = 6;
// The growth is taken over this many passes, and needs one before them.
constexpr int GROWTH_PASSES = 3;

struct Arguments {
    QSize size{1024, 768};
    int passes = DEFAULT_PASSES;
};

std::optional<Arguments> readArguments(const QStringList& words) {
    Arguments arguments;
    for (qsizetype at = 0; at + 1 < words.size(); at += 2) {
        const QString& value = words[at + 1];
        if (words[at] == "--size") {
            const QStringList sides = value.split('x');
            arguments.size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
        } else if (words[at] == "--passes") {
            arguments.passes = value.toInt();
        } else {
            return std::nullopt;
        }
    }
    if (words.size() % 2 != 0 || arguments.size.width() <= 0 || arguments.size.height() <= 0 ||
        arguments.passes <= GROWTH_PASSES)
        return std::nullopt;
    return arguments;
}

void print(const ProgrammeSoak::Result& result, const Arguments& arguments) {
    std::printf("%d passes of the programme's %d sections at %dx%d, the right arrow every %.1f s\n",
                arguments.passes, result.sections, arguments.size.width(), arguments.size.height(),
                ProgrammeSoak::SECONDS_PER_SECTION);
    std::printf("rss start MiB: %.1f\n", result.startMiB);
    for (size_t pass = 0; pass < result.passMiB.size(); ++pass)
        std::printf("rss pass %zu MiB: %.1f\n", pass + 1, result.passMiB[pass]);
    std::printf("rss peak MiB: %.1f\n", result.peakMiB);
    const double before = result.passMiB[result.passMiB.size() - 1 - GROWTH_PASSES];
    std::printf("growth last passes %%: %.1f\n", (result.passMiB.back() - before) / before * 100);
}

int usage(const QString& bin) {
    std::fprintf(stderr,
                 "usage: qel-bench-soak [--size WxH] [--passes N], N at least %d; needs %s/%s "
                 "(scripts/make-demo-media)\n",
                 GROWTH_PASSES + 1, qPrintable(bin), qPrintable(MEDIA));
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::optional<Arguments> arguments = readArguments(app.arguments().mid(1));
    const QString bin = QCoreApplication::applicationDirPath();
    if (!arguments || !QFileInfo(bin + "/" + MEDIA).isDir())
        return usage(bin);
    const ProgrammeSoak::Result result = ProgrammeSoak(bin, arguments->size, arguments->passes).run();
    if (!result.failure.isEmpty()) {
        std::fprintf(stderr, "qel-bench-soak: %s\n", qPrintable(result.failure));
        return 1;
    }
    print(result, *arguments);
    return 0;
}
