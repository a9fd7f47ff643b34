#pragma once

#include "engine/display/Stage.h"

#include <QGraphicsView>

// The top-level window showing a stage: no scaling, no scroll bars, top-left
// aligned; its size is the stage's size.
class StageWindow : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageWindow(Stage& stage);
    void applyDisplayState(Stage::DisplayState state);
    void setPointerHidden(bool hidden);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Stage& m_stage;
};
