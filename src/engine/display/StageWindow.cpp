#include "engine/display/StageWindow.h"

#include <QResizeEvent>

StageWindow::StageWindow(Stage& stage) : QGraphicsView(stage.scene()), m_stage(stage) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setBackgroundBrush(Qt::black);
}

void StageWindow::applyDisplayState(Stage::DisplayState state) {
    if (state == Stage::DisplayState::Normal)
        showNormal();
    else
        showFullScreen();
}

void StageWindow::setPointerHidden(bool hidden) {
    viewport()->setCursor(hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

void StageWindow::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    m_stage.setSize(event->size().width(), event->size().height());
}
