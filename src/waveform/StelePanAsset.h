#pragma once

#include "waveform/PanAsset.h"

class DINTextField;

// The pan view's page of a section that opens on a memorial stele: its title, spaced
// wide, over its caption, centred on the page.
class StelePanAsset : public PanAsset {
    Q_OBJECT
public:
    static constexpr double TITLE_CAPTION_GAP = 10;

    StelePanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);

    void onResize(double width, double height) override;

private:
    void place();

    DINTextField* m_title;
    DINTextField* m_caption;
};
