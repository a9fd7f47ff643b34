#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Pictures of films as FFmpeg decodes them, and how far two pictures differ, for tests
// that check what a player shows against the film itself.
namespace FilmFrames {
// The frame FFmpeg decodes at `seconds` of the film, at the film's own size; null when
// FFmpeg cannot give one.
QImage frameAt(const QString& film, double seconds);
// The mean difference of grey between two pictures over `area`, 0 to 255.
double differenceIn(const QImage& a, const QImage& b, const QRect& area);
} // namespace FilmFrames
