/*
 * Takes the section's last curtain element as a text and hands its value, with a style chosen from
 * it, to the centred page.
 */
#include "waveform/TextPanAsset.h"

#include "content/DocumentSectionVO.h"
#include "content/TextVO.h"
#include "waveform/PanUI.h"

namespace {
std::shared_ptr<TextVO> lastText(const DocumentSectionVO& section) {
    return std::dynamic_pointer_cast<TextVO>(section.curtainElements.back());
}

// A null text gets the 40 style, and the constructor pairs it with an empty string.
CentredTextPanAsset::Style styleOf(const std::shared_ptr<TextVO>& text) {
    return {text && text->isLast ? 56.0 : 40.0, {}, PanUI::TEXT_FILTER};
}
} // namespace

TextPanAsset::TextPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight)
    : CentredTextPanAsset(section, stageWidth, stageHeight,
                          lastText(*section) ? lastText(*section)->value : QString(),
                          styleOf(lastText(*section))) {}
