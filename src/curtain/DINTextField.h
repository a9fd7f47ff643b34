/*
 * Fixes the font name of a QELTextField and passes the other arguments on in the same order, so
 * scaling, line breaks and the cached bitmap all come from the base class.
 */
#pragma once

#include "curtain/QELTextField.h"

// A QELTextField in the DIN face ("DINSchrift").
class DINTextField : public QELTextField {
    Q_OBJECT
public:
    static inline const QString FONT_NAME = QStringLiteral("DINSchrift");

    explicit DINTextField(const QString& text, double size = DEFAULT_SIZE,
                          std::optional<double> letterSpacing = {}, Align align = Align::Center,
                          QRgb color = 0x000000, std::optional<double> leading = {},
                          QGraphicsItem* parent = nullptr)
        : QELTextField(FONT_NAME, text, size, letterSpacing, align, color, leading, parent) {}
};
