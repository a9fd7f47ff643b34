/*
 * Shows the title and caption of a section's first curtain element, centred across the stage under
 * one shared shadow; place() sets their positions at construction and after each resize.
 */
#include "waveform/StelePanAsset.h"

#include "content/DocumentSectionVO.h"
#include "content/SteleVO.h"
#include "curtain/DINTextField.h"
#include "waveform/PanUI.h"

namespace {
std::shared_ptr<SteleVO> steleOf(const DocumentSectionVO& section) {
    // front() needs at least one curtain element; a first element of another type gives null, and
    // both texts are then empty.
    return std::dynamic_pointer_cast<SteleVO>(section.curtainElements.front());
}
} // namespace

StelePanAsset::StelePanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                             double stageHeight)
    : PanAsset(section, stageWidth, stageHeight) {
    const auto stele = steleOf(*section);
    auto* holder = new Sprite;
    m_title = new DINTextField(stele ? stele->title : QString(), 33, 7);
    m_caption = new DINTextField(stele ? stele->caption : QString(), 18, 4);
    holder->addChild(m_title);
    holder->addChild(m_caption);
    PanUI::STELE_FILTER.applyTo(holder);
    addChild(holder);
    place();
}

void StelePanAsset::onResize(double width, double height) {
    PanAsset::onResize(width, height);
    place();
}

void StelePanAsset::place() {
    const double titleHeight = m_title->height();
    // Puts the caption's top at mid-stage, give or take rounding: with height 800, title 40 and a
    // gap of, say, 10, the title is at 350 and the caption at 400.
    m_title->setPos(int(stageWidth() - m_title->width()) >> 1,
                    int(stageHeight() - 2 * titleHeight - 2 * TITLE_CAPTION_GAP) >> 1);
    m_caption->setPos(int(stageWidth() - m_caption->width()) >> 1,
                      m_title->y() + titleHeight + TITLE_CAPTION_GAP);
}
