#pragma once

#include "waveform/CentredTextPanAsset.h"

// The pan view's page of a section that opens on a photo: its description.
class PhotoPanAsset : public CentredTextPanAsset {
    Q_OBJECT
public:
    PhotoPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);
};
