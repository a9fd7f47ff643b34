#pragma once

#include "core/SectionVO.h"
#include "engine/context/Mediator.h"
#include "engine/signal.h"

#include <QGraphicsRectItem>
#include <memory>

class Injector;
class SectionEngineContainer;
class SectionChangingSgnl;
class Sprite;
class SectionChangedSgnl;
class Stage;

// Installs each accepted section in the container: builds the new view, runs the
// transition, disposes of the old view and reports the end of the change.
//
// Created by the mediator map when the container enters the stage and destroyed when
// it leaves; the container owns the views (through its containers). A request without
// a view class is logged and leaves the change unfinished. Main thread only.
class SectionEngineMediator : public Mediator {
public:
    SectionEngineMediator(SectionEngineContainer* view, Injector& injector);
    ~SectionEngineMediator() override;

    void onRegister() override;
    void changeSection(const std::shared_ptr<SectionVO>& request);
    void setSection(const ViewClassRef& classRef, const std::shared_ptr<ViewVO>& viewVO, const QString& name,
                    double duration, std::optional<Easing> easing);
    void transition();
    void dispose();

private:
    void onStageResize(int width, int height);
    // The rectangle that clips a view's container to the stage, its first child.
    static QGraphicsRectItem* maskOf(Sprite* container);

    SectionEngineContainer* m_view;
    std::shared_ptr<SectionChangingSgnl> m_sectionChangingSgnl;
    std::shared_ptr<SectionChangedSgnl> m_sectionChangedSgnl;
    QString m_transitionName;
    double m_duration = -1;
    std::optional<Easing> m_easing;
    Stage* m_stage = nullptr;
    std::uint64_t m_changingId = 0;
    std::uint64_t m_resizeId = 0;
};
