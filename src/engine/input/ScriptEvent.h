#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

// One line of an event script: what happens and when, in seconds of the clock from
// the start of the replay. Only the fields of its kind are set.
struct ScriptEvent {
    enum class Kind { Key, Move, Press, Release, Click, Drag, Resize, Screenshot, Quit };

    double at = 0;
    Kind kind = Kind::Quit;
    // Key: the Qt key code and the text it types (empty for keys that type nothing).
    int key = 0;
    QString text;
    // Move, Press, Release, Click: `from`; Drag: `from` to `to` over `duration` seconds.
    QPointF from;
    QPointF to;
    double duration = 0;
    // Resize: the window's new size.
    QSize size;
    // Screenshot: the PNG file to write.
    QString file;

    bool operator==(const ScriptEvent&) const = default;
};
