/*
 * Lays out plain text as one QTextLayout per paragraph and draws it, either from a label's stored
 * layouts or afresh from a Look. Setters that can change glyphs or line breaks go through
 * relayout(), which sets up the font, breaks the text into lines, keeps their measures and then
 * places them. Alignment and box size just move existing lines, and colour needs a repaint alone.
 * Both ways of drawing share the same static steps (setUp, layOut, placeLines, draw), so a Look
 * comes out like its label as long as those steps take all they need as arguments.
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
    // At 96 dpi, 24 pixels become 24 * 72 / 96 = 18 points, which Qt turns back into 24 pixels
    // when it lays out at that same resolution.
    return pixels * 72.0 / qt_defaultDpiY();
}

// Line width given to unwrapped text. It has no effect on alignment, which works from each line's
// natural width.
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
    // Qt accepts only point sizes above 0, hence the floor.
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
    // Alignment moves lines sideways without changing where they break, so the layouts are kept.
    placeLines();
}

void TextLabel::setAntiAliasing(AntiAliasing mode) {
    m_antiAliasing = mode;
    // The mode changes hinting and design metrics, and with them glyph widths and possibly line
    // breaks.
    relayout();
}

void TextLabel::setWrapWidth(double pixels) {
    m_wrapWidth = std::max(0.0, pixels);
    relayout();
}

void TextLabel::setSize(double width, double height) {
    // Clamping to 0 keeps a fixed size apart from -1, which marks a box that follows the text. The
    // box does not wrap the text; that is the wrap width's part.
    m_boxWidth = std::max(0.0, width);
    m_boxHeight = std::max(0.0, height);
    placeLines();
}

double TextLabel::width() const {
    // With no fixed width, text 96 pixels wide gives a label of 96 + 2 * 2 = 100.
    return m_boxWidth < 0 ? m_textWidth + 2 * GUTTER : m_boxWidth;
}

double TextLabel::height() const {
    return m_boxHeight < 0 ? m_textHeight + 2 * GUTTER : m_boxHeight;
}

QRectF TextLabel::contentRect() const {
    return QRectF(0, 0, width(), height());
}

// Applies everything but family and weight, which the caller sets on the font itself.
void TextLabel::setUp(QFont& font, double fontSize, double letterSpacing, AntiAliasing antiAliasing) {
    font.setPointSizeF(pointsForPixels(fontSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    switch (antiAliasing) {
    case AntiAliasing::Normal:
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
        break;
    case AntiAliasing::Advanced:
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        break;
    case AntiAliasing::None:
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        break;
    }
}

TextLabel::Paragraphs TextLabel::layOut(const QString& text, const QFont& font, AntiAliasing antiAliasing,
                                        double wrapWidth, Measures& measures) {
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setUseDesignMetrics(antiAliasing == AntiAliasing::Normal);
    Paragraphs paragraphs;
    // Reset before the early return, so that empty text measures 0 wide with 0 lines.
    measures = {};
    if (text.isEmpty())
        return paragraphs;
    QString lines = text;
    // The pair goes first: replacing '\r' alone beforehand would turn "a\r\nb" into "a\n\nb" and
    // add a blank line.
    lines.replace("\r\n", "\n").replace('\r', '\n');
    for (const QString& paragraph : lines.split('\n')) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->beginLayout();
        // An empty paragraph still yields one line, so "a\n\nb" counts three and the blank one
        // takes up height.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(wrapWidth > 0 ? wrapWidth : NO_WRAP_WIDTH);
            measures.textWidth = std::max(measures.textWidth, line.naturalTextWidth());
            ++measures.numLines;
        }
        layout->endLayout();
        paragraphs.push_back(std::move(layout));
    }
    return paragraphs;
}

void TextLabel::relayout() {
    setUp(m_font, m_fontSize, m_letterSpacing, m_antiAliasing);
    Measures measures;
    m_paragraphs = layOut(m_text, m_font, m_antiAliasing, m_wrapWidth, measures);
    // The measures are stored before placeLines(), because width() is derived from m_textWidth
    // while no box width is set, and the lines are aligned within that width.
    m_textWidth = measures.textWidth;
    m_numLines = measures.numLines;
    placeLines();
}

void TextLabel::placeLines() {
    prepareGeometryChange();
    m_textHeight = placeLines(m_paragraphs, width(), m_align, m_leading);
    update();
}

double TextLabel::placeLines(Paragraphs& paragraphs, double width, Align align, double leading) {
    const double inner = width - 2 * GUTTER;
    // The part of the free space that goes to the left of a line. In a box 104 wide, inner is 100,
    // so a line of 60 starts at 0, 20 or 40 for left, center or right. A line wider than inner
    // gets a negative start when centered or right-aligned.
    const double share = align == Align::Left ? 0 : align == Align::Center ? 0.5 : 1;
    double y = 0;
    bool first = true;
    for (auto& layout : paragraphs) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            // Leading goes between lines, across paragraphs too, and not above the first. Two
            // lines of ascent 10 and descent 3 with leading -2 sit at 0 and 11 and make a height
            // of 24.
            if (!first)
                y += leading;
            first = false;
            line.setPosition(QPointF((inner - line.naturalTextWidth()) * share, y));
            y += line.ascent() + line.descent();
        }
    }
    // A strongly negative leading can carry y below 0; a height must not be negative.
    return std::max(0.0, y);
}

TextLabel::Look TextLabel::look() const {
    // The values are positional and must follow the order of Look's fields: swapping two of the
    // doubles would still compile. width() is passed already resolved, so drawing a Look needs
    // neither the box nor the measured text.
    return {m_text,    m_font.family(), m_font.bold(),  m_fontSize,  m_color, m_letterSpacing,
            m_leading, m_align,         m_antiAliasing, m_wrapWidth, width()};
}

void TextLabel::draw(QPainter* painter, const Look& look) {
    QFont font;
    font.setFamily(look.family);
    font.setBold(look.bold);
    setUp(font, look.fontSize, look.letterSpacing, look.antiAliasing);
    Measures measures;
    // The measures go unused here, since look.width already holds the width to align in.
    Paragraphs paragraphs = layOut(look.text, font, look.antiAliasing, look.wrapWidth, measures);
    placeLines(paragraphs, look.width, look.align, look.leading);
    draw(painter, paragraphs, look.color, look.antiAliasing);
}

void TextLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    draw(painter, m_paragraphs, m_color, m_antiAliasing);
}

void TextLabel::draw(QPainter* painter, const Paragraphs& paragraphs, const QColor& color,
                     AntiAliasing antiAliasing) {
    // Line positions leave the gutter out; it is added once, as the origin each layout is drawn
    // from.
    painter->setRenderHint(QPainter::TextAntialiasing, antiAliasing != AntiAliasing::None);
    painter->setPen(color);
    for (const auto& layout : paragraphs)
        layout->draw(painter, QPointF(GUTTER, GUTTER));
}
