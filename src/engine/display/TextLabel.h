#pragma once

#include "engine/display/Sprite.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

// A text label: plain text in one named font family, size in pixels (fractions kept),
// colour, letter spacing and leading in pixels (leading may be negative: lines move
// closer), alignment of each line, anti-aliasing mode, and measurement.
//
// Every line break in the text starts a new line; with a wrap width, long lines also
// break between words. The text sits GUTTER pixels inside the label's box, which is
// the measured text plus the gutters until setSize() fixes it. A family that is not
// installed falls back to Qt's choice; register faces with FontRegistry first.
// Main thread only, but for drawing a Look.
class TextLabel : public Sprite {
    Q_OBJECT
public:
    static constexpr double GUTTER = 2;

    enum class Align { Left, Center, Right };
    // Normal suits large and animated text (no hinting, smooth positions); Advanced
    // suits small text (hinted, sharper); None draws aliased glyphs.
    enum class AntiAliasing { Normal, Advanced, None };

    explicit TextLabel(QGraphicsItem* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setFontFamily(const QString& family);
    QString fontFamily() const { return m_font.family(); }
    void setFontSize(double pixels);
    double fontSize() const { return m_fontSize; }
    void setBold(bool bold);
    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }
    void setLetterSpacing(double pixels);
    double letterSpacing() const { return m_letterSpacing; }
    void setLeading(double pixels);
    double leading() const { return m_leading; }
    void setAlign(Align align);
    Align align() const { return m_align; }
    void setAntiAliasing(AntiAliasing mode);
    AntiAliasing antiAliasing() const { return m_antiAliasing; }
    // Lines longer than this break between words; 0 turns wrapping off.
    void setWrapWidth(double pixels);
    double wrapWidth() const { return m_wrapWidth; }

    // The laid-out text's extent, gutters excluded.
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    int numLines() const { return m_numLines; }

    // The label's box; lines are aligned inside it.
    void setSize(double width, double height);
    double width() const;
    double height() const;

    const QFont& font() const { return m_font; }

    // What the label draws, apart from the label itself, so that a worker thread can draw
    // it as the label does: the fonts and layouts of a thread are its own.
    struct Look {
        QString text;
        QString family;
        bool bold = false;
        double fontSize = 12;
        QColor color;
        double letterSpacing = 0;
        double leading = 0;
        Align align = Align::Left;
        AntiAliasing antiAliasing = AntiAliasing::Normal;
        double wrapWidth = 0;
        double width = 0;
    };
    Look look() const;
    // Draws `look` in its box's coordinates, laid out afresh on the calling thread.
    static void draw(QPainter* painter, const Look& look);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF contentRect() const override;

private:
    using Paragraphs = std::vector<std::unique_ptr<QTextLayout>>;
    struct Measures {
        double textWidth = 0;
        int numLines = 0;
    };

    void relayout();
    void placeLines();
    static void setUp(QFont& font, double fontSize, double letterSpacing, AntiAliasing antiAliasing);
    static Paragraphs layOut(const QString& text, const QFont& font, AntiAliasing antiAliasing,
                             double wrapWidth, Measures& measures);
    // Places the lines within a box of that width; returns the text's height.
    static double placeLines(Paragraphs& paragraphs, double width, Align align, double leading);
    static void draw(QPainter* painter, const Paragraphs& paragraphs, const QColor& color,
                     AntiAliasing antiAliasing);

    QString m_text;
    QFont m_font;
    double m_fontSize = 12;
    QColor m_color = Qt::black;
    double m_letterSpacing = 0;
    double m_leading = 0;
    Align m_align = Align::Left;
    AntiAliasing m_antiAliasing = AntiAliasing::Normal;
    double m_wrapWidth = 0;
    double m_boxWidth = -1;
    double m_boxHeight = -1;
    Paragraphs m_paragraphs;
    double m_textWidth = 0;
    double m_textHeight = 0;
    int m_numLines = 0;
};
