#pragma once

#include "waveform/CentredTextPanAsset.h"

// The pan view's page of a filmed section without curves: its description.
class VideoPanAsset : public CentredTextPanAsset {
    Q_OBJECT
public:
    VideoPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);
};
