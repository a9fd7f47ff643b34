/*
 * Builds a centred text page from the section's description; the section is copied, not moved, as
 * the same call reads it.
 */
#include "waveform/PhotoPanAsset.h"

#include "content/DocumentSectionVO.h"
#include "waveform/PanUI.h"

PhotoPanAsset::PhotoPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                             double stageHeight)
    : CentredTextPanAsset(section, stageWidth, stageHeight, section->description,
                          {75, {}, PanUI::PHOTO_FILTER}) {}
