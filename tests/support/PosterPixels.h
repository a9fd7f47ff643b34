#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// What tests of a screenshot of the poster look at: the poster's buttons are drawn
// light on a dark ground.
namespace PosterPixels {
// How many pixels of `area` are nearly white.
int lightPixels(const QImage& image, const QRect& area);
// The bounds of the element `id` of an SVG file, in the file's own coordinates.
QRect boundsOf(const QString& svgFile, const QString& id);
} // namespace PosterPixels
