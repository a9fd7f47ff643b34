#include "waveform/CentredTextPanAsset.h"

#include "curtain/DINTextField.h"
#include "engine/display/ShadowedText.h"

#include <algorithm>

CentredTextPanAsset::CentredTextPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth,
                                         double stageHeight, const QString& text, const Style& style)
    : PanAsset(std::move(section), stageWidth, stageHeight),
      m_text(new DINTextField(text, style.size, {}, DINTextField::Align::Center, 0x000000, style.leading)),
      m_shown(new ShadowedText(m_text->look(), m_text->boundingRect(), style.shadow.dropShadow())) {
    // The field measures and places the text; its picture, made ahead, shows it.
    m_text->setVisible(false);
    addChild(m_text);
    addChild(m_shown);
    fit();
}

void CentredTextPanAsset::onResize(double width, double height) {
    PanAsset::onResize(width, height);
    fit();
}

// A long title in a narrow window is made smaller rather than cut by the page's edges.
void CentredTextPanAsset::fit() {
    const double room = stageWidth() * (1 - 2 * SIDE_MARGIN);
    m_text->setScale(std::min(1.0, room / m_text->width()));
    centre(*m_text);
    m_shown->setScale(m_text->scale());
    m_shown->setPos(m_text->pos());
    m_shown->prepare();
}
