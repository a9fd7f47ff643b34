#include "waveform/PanAsset.h"

#include "content/DocumentSectionVO.h"
#include "engine/display/HitArea.h"

PanAsset::PanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight)
    : m_section(std::move(section)), m_stageWidth(stageWidth), m_stageHeight(stageHeight) {
    setMouseChildren(false);
    // The page itself draws nothing: moving it repaints what its parts cover, not the
    // whole stage its click area spans.
    setFlag(ItemHasNoContents);
    setHandCursor(true);
    setHitArea(HitArea::rectangle(stageWidth, stageHeight));
}

void PanAsset::onResize(double width, double height) {
    m_stageWidth = width;
    m_stageHeight = height;
    setHitArea(HitArea::rectangle(width, height));
}

void PanAsset::pan(double deltaX) {
    setX(x() + deltaX);
    panTime = -x() / m_stageWidth * m_section->durationForPan;
}

void PanAsset::centre(QGraphicsItem& item) const {
    const QRectF box = item.mapRectToParent(item.boundingRect());
    item.setPos(int(m_stageWidth - box.width()) >> 1, int(m_stageHeight - box.height()) >> 1);
}
