#include "app/QELMain.h"

#include "app/MainContext.h"
#include "common/DeviceUtils.h"
#include "engine/display/Stage.h"

QELMain::QELMain(Stage& stage) : m_stage(stage) {}

QELMain::~QELMain() {
    m_stage.resizeSgnl.remove(m_resizeListener);
}

void QELMain::startMain() {
    // With the built-in options: the options file may change it before the start.
    m_stage.setScaleReference(DeviceUtils::windowScaleReference());
    m_resizeListener = m_stage.resizeSgnl.add([this](int w, int h) { onStageResize(w, h); });
    m_stage.raiseResize();
}

void QELMain::onStageResize(int width, int height) {
    if (m_context || width <= 0 || height <= 0)
        return;
    m_stage.resizeSgnl.remove(m_resizeListener);
    m_resizeListener = 0;
    DeviceUtils::setStageSize(m_stage);
    // Touch arrives as single points: Qt turns touches into pointer events and no
    // gesture recognisers are installed on the scene.
    m_context = std::make_unique<MainContext>(this);
}
