/*
 * Sets up a label's face and measures, then its text, and keeps the box fitted to that text. The
 * constructor and later callers share setText(), which measures, resizes and caches again.
 */
#include "curtain/QELTextField.h"

#include "common/DeviceUtils.h"

namespace {
// Requested sizes above this are large display text, drawn without hinting.
constexpr double LARGE_TEXT = 48;
// Scaled sizes above this are drawn smaller, so that the largest titles fit.
constexpr double HUGE_TEXT = 200;
constexpr double HUGE_TEXT_FACTOR = 0.8;
} // namespace

QELTextField::QELTextField(const QString& fontName, const QString& text, double size,
                           std::optional<double> letterSpacing, Align align, QRgb color,
                           std::optional<double> leading, QGraphicsItem* parent)
    : TextLabel(parent) {
    // Chosen from the requested size, before scaling, so the screen does not change the choice: 48
    // gives Advanced, 49 gives Normal.
    setAntiAliasing(antiAliasingFor(size));
    setFontFamily(fontName);
    setFontSize(scaledSize(size));
    setColor(QColor::fromRgb(color));
    setAlign(align);
    if (letterSpacing)
        setLetterSpacing(*letterSpacing);
    if (leading)
        setLeading(*leading * DeviceUtils::ratioH);
    setMouseEnabled(false);
    setMouseChildren(false);
    // Comes last because the box is measured with the font, size, spacing and leading set above.
    setText(QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
}

void QELTextField::setText(const QString& text) {
    // The cache is off while text and box change, and on again once both agree.
    setCacheAsBitmap(false);
    TextLabel::setText(text);
    setSize(textWidth() + BOX_MARGIN, textHeight() + BOX_MARGIN);
    setCacheAsBitmap(true);
}

double QELTextField::scaledSize(double size) {
    const double scaled = size * DeviceUtils::ratioH;
    // With ratioH 1, 200 stays 200 and 275 becomes 220.
    return scaled > HUGE_TEXT ? scaled * HUGE_TEXT_FACTOR : scaled;
}

TextLabel::AntiAliasing QELTextField::antiAliasingFor(double size) {
    return size > LARGE_TEXT ? AntiAliasing::Normal : AntiAliasing::Advanced;
}
