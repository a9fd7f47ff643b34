#pragma once

#include "waveform/CentredTextPanAsset.h"

// The pan view's page of a section that opens on a chapter title: the title, large.
class TitlePanAsset : public CentredTextPanAsset {
    Q_OBJECT
public:
    TitlePanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);
};
