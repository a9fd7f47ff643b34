#pragma once

#include <QByteArray>

// Animated assets made by the tests, as small as their point allows.
namespace GeneratedAssets {
inline const QByteArray SVG_START = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 250'>";

// `count` buttons in rows of 40 on 10 x 10 cells (8 x 8 drawn from the cell's corner),
// each sending "press" with its index as data-index; `before` comes first.
inline QByteArray buttons(int count, const QByteArray& before = {}) {
    QByteArray svg = SVG_START + before;
    for (int i = 0; i < count; ++i)
        svg += "<rect id='b" + QByteArray::number(i) + "' data-notify='press' data-index='" +
               QByteArray::number(i) + "' x='" + QByteArray::number(i % 40 * 10) + "' y='" +
               QByteArray::number(i / 40 * 10) + "' width='8' height='8'/>";
    return svg + "</svg>";
}

// `depth` elements nested in one another, the root included, with the button "deep"
// innermost.
inline QByteArray nested(int depth) {
    return SVG_START + QByteArray("<g>").repeated(depth - 3) +
           "<g id='deep' data-notify='down'><rect width='5' height='5'/></g>" +
           QByteArray("</g>").repeated(depth - 3) + "</svg>";
}
} // namespace GeneratedAssets
