/*
 * Takes a still from a film through an ffmpeg process and a temporary PNG, and averages grey
 * differences pixel by pixel.
 */
#include "FilmFrames.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

namespace FilmFrames {
QImage frameAt(const QString& film, double seconds) {
    QTemporaryDir folder;
    const QString frame = folder.filePath("frame.png");
    QProcess ffmpeg;
    // With -ss after -i, ffmpeg decodes from the start and drops frames up to the time, slower
    // than an input seek.
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", film, "-ss", QString::number(seconds, 'f', 3), "-frames:v",
                            "1", frame});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    return QImage(frame);
}

double differenceIn(const QImage& a, const QImage& b, const QRect& area) {
    double total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            total += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return total / (area.width() * area.height());
}
} // namespace FilmFrames
