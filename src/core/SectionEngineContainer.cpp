/*
 * Creates the empty container for the first section and caches the stage size; while off the
 * stage, the last stored size is returned.
 */
#include "core/SectionEngineContainer.h"

#include "engine/display/Stage.h"

void SectionEngineContainer::onRegistred() {
    getStageResolution();
    currentContainer = new Sprite;
    addChild(currentContainer);
}

QRectF SectionEngineContainer::getStageResolution() {
    if (Stage* s = stage()) {
        stageW = s->stageWidth();
        stageH = s->stageHeight();
    }
    return QRectF(0, 0, stageW, stageH);
}
