/*
 * Turns a string and its font settings into laid-out lines and paints them. Setters store a value
 * and then redo only what it may affect: relayout() breaks the text again and ends in
 * placeLines(), which alone moves the lines and measures their height, while a colour needs just a
 * repaint. paint() draws the layouts kept from the last pass and measures nothing itself.
 */
#include "engine/display/TextLabel.h"

#include <QPainter>
#include <QTextLine>

// The resolution Qt lays out text for when no paint device is given (the primary
// screen's). Layouts run device-less because a paint device drops letter spacing.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {
// Points for a size in pixels, so that sizes keep their fractions and do not
// depend on the screen the player runs on.
double pointsForPixels(double pixels) {
    // A point is 1/72 inch: at 96 dots per inch, 12 pixels become 12 * 72 / 96 = 9 points.
    return pixels * 72.0 / qt_defaultDpiY();
}

constexpr double NO_WRAP_WIDTH = 1e7;
} // namespace

TextLabel::TextLabel(QGraphicsItem* parent) : Sprite(parent) {
    relayout();
}

void TextLabel::setText(const QString& text) {
    m_text = text;
    relayout();
}

void TextLabel::setFontFamily(const QString& family) {
    m_font.setFamily(family);
    relayout();
}

void TextLabel::setFontSize(double pixels) {
    // QFont refuses a point size of zero or less, so the size stays a little above it.
    m_fontSize = std::max(0.1, pixels);
    relayout();
}

void TextLabel::setBold(bool bold) {
    m_font.setBold(bold);
    relayout();
}

void TextLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void TextLabel::setLetterSpacing(double pixels) {
    m_letterSpacing = pixels;
    relayout();
}

void TextLabel::setLeading(double pixels) {
    m_leading = pixels;
    relayout();
}

void TextLabel::setAlign(Align align) {
    m_align = align;
    // Alignment changes neither breaks nor widths, so the existing lines are only moved.
    placeLines();
}

void TextLabel::setAntiAliasing(AntiAliasing mode) {
    m_antiAliasing = mode;
    relayout();
}

void TextLabel::setWrapWidth(double pixels) {
    m_wrapWidth = std::max(0.0, pixels);
    relayout();
}

void TextLabel::setSize(double width, double height) {
    // A negative box side means "follow the text"; clamping at 0 keeps a size given here from
    // being taken for that.
    m_boxWidth = std::max(0.0, width);
    m_boxHeight = std::max(0.0, height);
    placeLines();
}

double TextLabel::width() const {
    return m_boxWidth < 0 ? m_textWidth + 2 * GUTTER : m_boxWidth;
}

double TextLabel::height() const {
    return m_boxHeight < 0 ? m_textHeight + 2 * GUTTER : m_boxHeight;
}

QRectF TextLabel::contentRect() const {
    return QRectF(0, 0, width(), height());
}

void TextLabel::relayout() {
    m_font.setPointSizeF(pointsForPixels(m_fontSize));
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    switch (m_antiAliasing) {
    case AntiAliasing::Normal:
        m_font.setStyleStrategy(QFont::PreferAntialias);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        break;
    case AntiAliasing::Advanced:
        m_font.setStyleStrategy(QFont::PreferAntialias);
        m_font.setHintingPreference(QFont::PreferFullHinting);
        break;
    case AntiAliasing::None:
        m_font.setStyleStrategy(QFont::NoAntialias);
        m_font.setHintingPreference(QFont::PreferFullHinting);
        break;
    }
    QTextOption option;
    option.setWrapMode(m_wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setUseDesignMetrics(m_antiAliasing == AntiAliasing::Normal);
    m_paragraphs.clear();
    m_textWidth = 0;
    m_numLines = 0;
    if (!m_text.isEmpty()) {
        QString text = m_text;
        // The pair goes first: replacing lone '\r' before it would turn one "\r\n" into two
        // breaks.
        text.replace("\r\n", "\n").replace('\r', '\n');
        // Empty parts are kept, so "a\n\nb" gives three paragraphs, and the empty one still takes
        // up a line.
        for (const QString& paragraph : text.split('\n')) {
            auto layout = std::make_unique<QTextLayout>(paragraph, m_font);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                // The width decides where this line ends, and so where the next createLine()
                // starts.
                line.setLineWidth(m_wrapWidth > 0 ? m_wrapWidth : NO_WRAP_WIDTH);
                m_textWidth = std::max(m_textWidth, line.naturalTextWidth());
                ++m_numLines;
            }
            layout->endLayout();
            m_paragraphs.push_back(std::move(layout));
        }
    }
    // Comes last because alignment in a box that follows the text needs the final m_textWidth.
    placeLines();
}

void TextLabel::placeLines() {
    prepareGeometryChange();
    const double inner = width() - 2 * GUTTER;
    // The part of the free space put left of a line: with 100 pixels inside and a line of 60,
    // Center starts it at 20 and Right at 40.
    const double share = m_align == Align::Left ? 0 : m_align == Align::Center ? 0.5 : 1;
    double y = 0;
    bool first = true;
    for (auto& layout : m_paragraphs) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            // Leading goes between lines only: two lines of 15 with a leading of -3 measure 27.
            if (!first)
                y += m_leading;
            first = false;
            line.setPosition(QPointF((inner - line.naturalTextWidth()) * share, y));
            y += line.ascent() + line.descent();
        }
    }
    // A strongly negative leading can pull the sum below 0.
    m_textHeight = std::max(0.0, y);
    update();
}

void TextLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::TextAntialiasing, m_antiAliasing != AntiAliasing::None);
    painter->setPen(m_color);
    for (const auto& layout : m_paragraphs)
        layout->draw(painter, QPointF(GUTTER, GUTTER));
}
