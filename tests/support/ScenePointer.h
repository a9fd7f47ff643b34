#pragma once

#include <QPointF>

class QGraphicsScene;

// Drives the pointer over a scene with synthetic mouse events, as a window would
// send them: moves (which also produce roll over/out), presses and releases of the
// left button. Coordinates are scene coordinates.
class ScenePointer {
public:
    explicit ScenePointer(QGraphicsScene& scene) : m_scene(scene) {}

    void moveTo(QPointF at);
    void press(QPointF at);
    void release(QPointF at);
    // Press and release at the same place.
    void click(QPointF at);

private:
    void send(int type, QPointF at);

    QGraphicsScene& m_scene;
    bool m_down = false;
    QPointF m_downAt;
};
