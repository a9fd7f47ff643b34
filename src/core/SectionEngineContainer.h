#pragma once

#include "engine/display/Sprite.h"

#include <QRectF>

class IView;

// The one display container of the section engine: the current section view lives
// in `currentContainer`, the incoming one in `nextContainer` during a change.
// Owns both containers (as children); its mediator swaps them. The view pointers
// do not own. Main thread only.
class SectionEngineContainer : public Sprite {
    Q_OBJECT
public:
    // Reads the stage size and creates the (empty) current container.
    void onRegistred();
    // Stores the stage's size and returns (0, 0, width, height).
    QRectF getStageResolution();

    Sprite* currentContainer = nullptr;
    Sprite* nextContainer = nullptr;
    IView* iView = nullptr;
    IView* nextiView = nullptr;
    int stageW = 0;
    int stageH = 0;
};
