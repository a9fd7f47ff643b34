#include "waveform/CentredTextPanAsset.h"

#include "curtain/DINTextField.h"

CentredTextPanAsset::CentredTextPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                                         double stageHeight, const QString& text, const Style& style)
    : PanAsset(std::move(section), stageWidth, stageHeight),
      m_text(new DINTextField(text, style.size, {}, DINTextField::Align::Center, 0x000000, style.leading)) {
    style.shadow.applyTo(m_text);
    addChild(m_text);
    centre(*m_text);
}

void CentredTextPanAsset::onResize(double width, double height) {
    PanAsset::onResize(width, height);
    centre(*m_text);
}
