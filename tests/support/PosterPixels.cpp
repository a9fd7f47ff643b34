/*
 * Counts the pixels of an area whose grey is above 200, and finds an SVG element's bounds with its
 * transforms applied, rounded outwards.
 */
#include "PosterPixels.h"

#include <QSvgRenderer>

int PosterPixels::lightPixels(const QImage& image, const QRect& area) {
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(image.pixel(x, y)) > 200;
    return light;
}

QRect PosterPixels::boundsOf(const QString& svgFile, const QString& id) {
    QSvgRenderer poster(svgFile);
    return poster.transformForElement(id).mapRect(poster.boundsOnElement(id)).toAlignedRect();
}
