#pragma once

#include "curtain/QELTextField.h"

// A QELTextField in the medium sans-serif face ("HelveticaMedium"), at the face's own
// leading.
class HelveticaTextField : public QELTextField {
    Q_OBJECT
public:
    static inline const QString FONT_NAME = QStringLiteral("HelveticaMedium");

    explicit HelveticaTextField(const QString& text, double size = DEFAULT_SIZE,
                                std::optional<double> letterSpacing = {}, Align align = Align::Center,
                                QRgb color = 0x000000, QGraphicsItem* parent = nullptr)
        : QELTextField(FONT_NAME, text, size, letterSpacing, align, color, {}, parent) {}
};
