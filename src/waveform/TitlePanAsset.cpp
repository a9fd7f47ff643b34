/*
 * Takes the title from the section's first curtain element and hands it to the centred page in a
 * fixed style.
 */
#include "waveform/TitlePanAsset.h"

#include "content/DocumentSectionVO.h"
#include "content/TitleVO.h"
#include "waveform/PanUI.h"

namespace {
QString titleOf(const DocumentSectionVO& section) {
    // The cast gives null for another kind of element, which then yields an empty string.
    const auto title = std::dynamic_pointer_cast<TitleVO>(section.curtainElements.front());
    return title ? title->value : QString();
}
} // namespace

TitlePanAsset::TitlePanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                             double stageHeight)
    : CentredTextPanAsset(section, stageWidth, stageHeight, titleOf(*section),
                          {275, -57, PanUI::TITLE_FILTER}) {}
