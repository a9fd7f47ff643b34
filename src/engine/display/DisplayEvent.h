#pragma once

#include <QString>
#include <QVariantMap>

class Sprite;

// A notification that travels from its target up through the target's ancestors
// (clicks, and the named notifications of animated-asset buttons). A listener may
// stop it from reaching the ancestors further up.
struct DisplayEvent {
    static inline const QString CLICK = QStringLiteral("click");

    QString type;
    Sprite* target = nullptr;
    QVariantMap data;
    bool stopped = false;

    void stopPropagation() { stopped = true; }
};
