/*
 * Swaps full-screen section views inside one container. A section request builds the new view
 * beside the old one and stores the transition settings. The view then calls back to start the
 * animation, whose end runs dispose(), which drops the old view, promotes the new one and
 * dispatches the changed signal. Between those steps the state lives in the container's current
 * and next pointers, which stage resizes also read.
 */
#include "core/SectionEngineMediator.h"

#include "core/SectionChangedSgnl.h"
#include "core/SectionChangingSgnl.h"
#include "core/SectionEngineContainer.h"
#include "core/SectionEngineTransitions.h"
#include "core/SectionView.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "engine/display/Stage.h"

SectionEngineMediator::SectionEngineMediator(SectionEngineContainer* view, Injector& injector)
    : m_view(view), m_sectionChangingSgnl(injector.getOrCreate<SectionChangingSgnl>()),
      m_sectionChangedSgnl(injector.getOrCreate<SectionChangedSgnl>()) {}

SectionEngineMediator::~SectionEngineMediator() {
    // Both listeners capture this, so they must be gone before the mediator is.
    m_sectionChangingSgnl->remove(m_changingId);
    if (m_stage)
        m_stage->resizeSgnl.remove(m_resizeId);
}

void SectionEngineMediator::onRegister() {
    // Kept: when the container leaves the stage it no longer knows its stage.
    m_stage = m_view->stage();
    if (m_stage)
        m_resizeId = m_stage->resizeSgnl.add([this](int w, int h) { onStageResize(w, h); });
    // Must precede listening for requests: it creates the current container and reads the stage
    // size that setSection() gives the mask.
    m_view->onRegistred();
    m_changingId =
        m_sectionChangingSgnl->add([this](const std::shared_ptr<SectionVO>& r) { changeSection(r); });
}

void SectionEngineMediator::changeSection(const std::shared_ptr<SectionVO>& request) {
    if (m_view->iView)
        m_view->iView->unactive();
    setSection(request->classRef, request->viewVO, request->transitionType, request->duration,
               request->easing);
}

void SectionEngineMediator::setSection(const ViewClassRef& classRef, const std::shared_ptr<ViewVO>& viewVO,
                                       const QString& name, double duration, std::optional<Easing> easing) {
    // Kept in members because transition() runs later, from the view's callback, which passes no
    // arguments.
    m_transitionName = name;
    m_duration = duration;
    m_easing = easing;
    if (m_view->iView)
        m_view->iView->unactive();
    SectionView* view = classRef.create();
    if (!view) {
        Log::debug("ERROR :: fail on trying set section. The class ref :'" + classRef.name() +
                   "' doesn't seems to match with an existing Class");
        return;
    }
    m_view->nextiView = view;
    view->load(viewVO, [this] { transition(); });

    auto* next = new Sprite;
    m_view->nextContainer = next;
    m_view->addChild(next);
    // Graphics View clips an item's children to its shape: the mask rectangle holds
    // the inner container instead of sitting beside it.
    auto* mask = new QGraphicsRectItem(0, 0, m_view->stageW, m_view->stageH);
    // A pen would widen the item's shape, and so the clip, beyond the stage rectangle.
    mask->setPen(Qt::NoPen);
    mask->setFlag(QGraphicsItem::ItemHasNoContents);
    mask->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Has to stay the first child, since maskOf() looks only there.
    next->addChild(mask);
    auto* inner = new Sprite;
    inner->setParentItem(mask);
    // Comes last because a view entering the display tree may start the transition, which needs
    // nextContainer in place; with a duration of 0, dispose() then follows at once.
    inner->addChild(view);
}

void SectionEngineMediator::transition() {
    SectionEngineTransitions::run(m_transitionName, m_duration, m_view->currentContainer,
                                  m_view->nextContainer, m_view->stageW, m_view->stageH,
                                  [this] { dispose(); });
}

void SectionEngineMediator::dispose() {
    if (m_view->iView)
        m_view->iView->dispose();
    // Cleared first, as deleting the old container deletes the view inside it.
    m_view->iView = nullptr;
    if (Sprite* old = m_view->currentContainer) {
        m_view->removeChild(old);
        delete old;
    }
    m_view->currentContainer = m_view->nextContainer;
    m_view->nextContainer = nullptr;
    m_view->iView = m_view->nextiView;
    m_view->nextiView = nullptr;
    if (m_view->iView)
        m_view->iView->active();
    // Sent once the pointers are settled, so a listener that requests another section finds the
    // new view as the current one.
    m_sectionChangedSgnl->dispatch();
}

QGraphicsRectItem* SectionEngineMediator::maskOf(Sprite* container) {
    // The container made at registration is empty until the first change replaces it.
    if (!container || container->childItems().isEmpty())
        return nullptr;
    return dynamic_cast<QGraphicsRectItem*>(container->childItems().front());
}

void SectionEngineMediator::onStageResize(int width, int height) {
    // The view leaving keeps its mask as long as it shows: both follow the stage, or the
    // one leaving would be cut at the old size while it fades.
    const QRectF area = m_view->getStageResolution();
    // Resizing from 1280x720 to 1920x1080 during a change sets both masks to (0, 0, 1920, 1080).
    for (Sprite* container : {m_view->currentContainer, m_view->nextContainer})
        if (QGraphicsRectItem* mask = maskOf(container))
            mask->setRect(area);
    if (m_view->iView)
        m_view->iView->onResize(width, height);
    if (m_view->nextiView)
        m_view->nextiView->onResize(width, height);
}
