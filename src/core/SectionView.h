#pragma once

#include "core/IView.h"
#include "engine/display/Sprite.h"

#include <vector>

// The base of the full-screen section views: keeps the stage size, the transition
// handed in by the engine and the active flag. Subclasses that override an
// operation run this base behaviour too. dispose() deletes every child. Owned by the
// section engine's containers; main thread only.
class SectionView : public Sprite, public IView {
    Q_OBJECT
public:
    void load(std::shared_ptr<ViewVO> viewVO = {}, std::function<void()> transition = {}) override;
    void onRegister() override;
    void onResize(double width, double height) override;
    void setOrientation(const QString&) override {}
    void update(const std::any& = {}) override {}
    void active() override { m_isActive = true; }
    void unactive() override { m_isActive = false; }
    void dispose() override;

    bool isRegistred() const { return m_isRegistred; }
    bool isActive() const { return m_isActive; }
    double stageW() const { return m_stageW; }
    double stageH() const { return m_stageH; }

protected:
    std::shared_ptr<ViewVO> m_viewVO;
    std::vector<QGraphicsItem*> m_doVec;

private:
    bool m_isRegistred = false;
    bool m_isActive = false;
    double m_stageW = 0;
    double m_stageH = 0;
    std::function<void()> m_transition;
};
