#pragma once

#include "engine/display/Stage.h"

#include <QGraphicsView>
#include <optional>

// The top-level window showing a stage: no scaling, no scroll bars, top-left
// aligned; its size is the stage's size.
class StageWindow : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageWindow(Stage& stage);
    void applyDisplayState(Stage::DisplayState state);
    // A cursor over everything in the window (application override cursor), or the
    // items' own cursors back with nothing.
    void applyCursor(std::optional<Qt::CursorShape> shape);
    ~StageWindow() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    Stage& m_stage;
    bool m_overridesCursor = false;
};
