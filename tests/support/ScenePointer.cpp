/*
 * Builds left-button mouse events and sends them straight to the scene. Press and release first
 * move to the point and only then change the button state, so the move of a release still has the
 * button held, as in a drag.
 */
#include "ScenePointer.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

void ScenePointer::moveTo(QPointF at) {
    send(QEvent::GraphicsSceneMouseMove, at);
}

void ScenePointer::press(QPointF at) {
    moveTo(at);
    m_down = true;
    m_downAt = at;
    send(QEvent::GraphicsSceneMousePress, at);
}

void ScenePointer::release(QPointF at) {
    moveTo(at);
    m_down = false;
    send(QEvent::GraphicsSceneMouseRelease, at);
}

void ScenePointer::click(QPointF at) {
    press(at);
    release(at);
}

void ScenePointer::send(int type, QPointF at) {
    QGraphicsSceneMouseEvent event(static_cast<QEvent::Type>(type));
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    // The same as the current position, so a receiver that compares the two sees no movement.
    event.setLastScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, m_downAt);
    event.setButtonDownScreenPos(Qt::LeftButton, m_downAt.toPoint());
    const bool buttonEvent = type != QEvent::GraphicsSceneMouseMove;
    event.setButton(buttonEvent ? Qt::LeftButton : Qt::NoButton);
    event.setButtons(m_down ? Qt::LeftButton : Qt::NoButton);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&m_scene, &event);
}
