/*
 * Stores the view data and the engine's callback in load() and runs that callback from
 * onRegister(), so load() must come first; dispose() empties the item list before the children are
 * deleted.
 */
#include "core/SectionView.h"

#include "engine/display/Stage.h"

void SectionView::load(std::shared_ptr<ViewVO> viewVO, std::function<void()> transition) {
    m_viewVO = std::move(viewVO);
    m_transition = std::move(transition);
    active();
}

void SectionView::onRegister() {
    m_isRegistred = true;
    if (Stage* s = stage()) {
        m_stageW = s->stageWidth();
        m_stageH = s->stageHeight();
    }
    if (m_transition)
        m_transition();
}

void SectionView::onResize(double width, double height) {
    m_stageW = width;
    m_stageH = height;
}

void SectionView::dispose() {
    m_doVec.clear();
    removeChildren();
}
