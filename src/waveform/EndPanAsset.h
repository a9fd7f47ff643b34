#pragma once

#include "waveform/PanAsset.h"

class Shape;

// The pan view's page of the programme's last section: a thin line across the page at
// half height, which ends before the right edge; a band around it takes the click.
class EndPanAsset : public PanAsset {
    Q_OBJECT
public:
    static constexpr unsigned LINE_COLOR = 0x333333;
    static constexpr double LINE_END_MARGIN = 100;
    // Pixels above and below the line that take the pointer.
    static constexpr double HIT_BAND = 48;

    EndPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);

    void onResize(double width, double height) override;

private:
    void draw();

    Shape* m_line;
};
