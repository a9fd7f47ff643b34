/*
 * Hands the section's own description, not a curtain element, to the centred page in a fixed
 * style.
 */
#include "waveform/VideoPanAsset.h"

#include "content/DocumentSectionVO.h"
#include "waveform/PanUI.h"

VideoPanAsset::VideoPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                             double stageHeight)
    : CentredTextPanAsset(section, stageWidth, stageHeight, section->description,
                          {75, -6, PanUI::VIDEO_FILTER}) {}
