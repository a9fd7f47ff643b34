#pragma once

#include "engine/input/ScriptEvent.h"

#include <QString>
#include <optional>
#include <vector>

// A script of input events, one a line:
//
//     SECONDS key NAME            space, right, left, up, down, escape, enter, tab or a letter
//     SECONDS move X Y            the pointer to a point of the window
//     SECONDS press X Y           the left button down
//     SECONDS release X Y         the left button up
//     SECONDS click X Y           press and release
//     SECONDS drag X1 Y1 X2 Y2 DURATION
//     SECONDS resize WIDTH HEIGHT
//     SECONDS screenshot FILE     the rest of the line names the PNG file
//     SECONDS quit
//
// SECONDS counts from the start of the replay and never goes back from one line to the
// next, so the script reads in the order it plays. No pointer event falls inside a
// drag: one pointer cannot do two things at once. `#` starts a comment; blank lines
// are skipped. Reading stops at the first line it cannot read: the script then has no
// events and says which line and why. Reads only text: no window, no clock.
class EventScript {
public:
    struct Problem {
        // 0 for the file as a whole (it cannot be opened).
        int line = 0;
        QString reason;
        bool operator==(const Problem&) const = default;
    };

    static EventScript read(const QString& text);
    static EventScript readFile(const QString& path);

    const std::vector<ScriptEvent>& events() const { return m_events; }
    const std::optional<Problem>& problem() const { return m_problem; }

private:
    void fail(int line, const QString& reason);

    std::vector<ScriptEvent> m_events;
    std::optional<Problem> m_problem;
};
