#include "engine/display/StageWindow.h"

#include <QGuiApplication>
#include <QResizeEvent>

StageWindow::StageWindow(Stage& stage) : QGraphicsView(stage.scene()), m_stage(stage) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Only what changed is drawn again: a scrolling curve, not the whole stage.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setBackgroundBrush(Qt::black);
    // The view paints every pixel of what it draws again (the black background first):
    // the widgets need not clear it beforehand.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StageWindow::applyDisplayState(Stage::DisplayState state) {
    if (state == Stage::DisplayState::Normal)
        showNormal();
    else
        showFullScreen();
}

StageWindow::~StageWindow() {
    applyCursor(std::nullopt);
}

void StageWindow::applyCursor(std::optional<Qt::CursorShape> shape) {
    // Item cursors replace the viewport's as the pointer crosses them, so a cursor that
    // must win everywhere is an override; at most one is pushed at a time.
    if (!shape) {
        if (m_overridesCursor)
            QGuiApplication::restoreOverrideCursor();
        m_overridesCursor = false;
    } else if (m_overridesCursor) {
        QGuiApplication::changeOverrideCursor(*shape);
    } else {
        QGuiApplication::setOverrideCursor(*shape);
        m_overridesCursor = true;
    }
}

void StageWindow::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    m_stage.setWindowSize(event->size().width(), event->size().height());
}

void StageWindow::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    m_stage.notifyPainted();
}

void StageWindow::drawBackground(QPainter* painter, const QRectF& rect) {
    if (!m_stage.groundCovered())
        QGraphicsView::drawBackground(painter, rect);
}
