#pragma once

#include "waveform/CentredTextPanAsset.h"

// The pan view's page of a section that opens on a line of text: its last line (larger when
// it is the programme's closing line), or nothing when its last element is not a text.
class TextPanAsset : public CentredTextPanAsset {
    Q_OBJECT
public:
    TextPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);
};
