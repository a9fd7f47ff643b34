#pragma once

#include "engine/display/TextLabel.h"

#include <QRgb>
#include <optional>

// A label in one of the application's embedded faces, without word wrap: each line
// break starts a new line. The size and the leading are given for the reference
// screen and scaled by DeviceUtils::ratioH (sizes beyond 200 pixels once scaled are
// cut by a fifth); the letter spacing is not scaled. The label's box is the text plus
// 10 pixels each way. It takes no pointer input and is shown from a cached bitmap.
// Main thread only.
class QELTextField : public TextLabel {
    Q_OBJECT
public:
    static constexpr double DEFAULT_SIZE = 12;
    // Added to the text's measured width and height to make the box.
    static constexpr double BOX_MARGIN = 10;

    QELTextField(const QString& fontName, const QString& text, double size = DEFAULT_SIZE,
                 std::optional<double> letterSpacing = {}, Align align = Align::Center, QRgb color = 0x000000,
                 std::optional<double> leading = {}, QGraphicsItem* parent = nullptr);

    // Replaces the text and fits the box to it. Unlike at construction, a backslash
    // followed by "n" stays as it is. Hides TextLabel::setText, which keeps the box.
    void setText(const QString& text);

    // The pixel size for a requested size on this screen.
    static double scaledSize(double size);
    static AntiAliasing antiAliasingFor(double size);
};
