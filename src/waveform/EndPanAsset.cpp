/*
 * Draws the line and sets the click band together, again after each resize, as both follow the
 * page's size.
 */
#include "waveform/EndPanAsset.h"

#include "engine/display/Shape.h"

#include <QColor>

EndPanAsset::EndPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight)
    : PanAsset(std::move(section), stageWidth, stageHeight), m_line(new Shape) {
    addChild(m_line);
    draw();
}

void EndPanAsset::onResize(double width, double height) {
    PanAsset::onResize(width, height);
    draw();
}

void EndPanAsset::draw() {
    // On a page 1000 by 600 the line runs to x 900 at y 300, the band from y 252 to 348.
    const double middle = stageHeight() / 2;
    m_line->clear();
    m_line->lineStyle({1, QColor::fromRgb(LINE_COLOR)});
    m_line->moveTo(0, middle);
    m_line->lineTo(stageWidth() - LINE_END_MARGIN, middle);
    QPainterPath band;
    band.addRect(0, middle - HIT_BAND, stageWidth(), 2 * HIT_BAND);
    setHitArea(band);
}
