#pragma once

#include "waveform/PanAsset.h"
#include "waveform/PanShadow.h"

#include <optional>

class DINTextField;
class ShadowedText;

// A page of the pan view that shows one text of its section, in the DIN face, centred on
// the page and re-centred at each resize, with a drop shadow; a text wider than the page
// allows is made smaller to fit between its margins. The text and its shadow are one
// picture, made on a worker once the page is on the stage (ShadowedText), so that a page
// made ahead of need slides in without drawing them.
class CentredTextPanAsset : public PanAsset {
    Q_OBJECT
public:
    // The text's nominal size and leading (scaled as the text fields scale them).
    struct Style {
        double size;
        std::optional<double> leading;
        PanShadow shadow;
    };

    // The share of the page's width left free on each side of the text at the least.
    static constexpr double SIDE_MARGIN = 0.05;

    CentredTextPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight,
                        const QString& text, const Style& style);

    void onResize(double width, double height) override;
    const DINTextField& text() const { return *m_text; }

private:
    void fit();

    DINTextField* m_text;
    ShadowedText* m_shown;
};
