#pragma once

#include <QString>
#include <functional>

class Sprite;

// The animated changes between the current and the incoming section containers.
// Every movement uses cubic ease-in-out; the request's own easing is not used.
// Tweens run on the current frame driver's clock; a container destroyed mid-way
// cancels its tween (and so the end notice, when that tween carried it). Main thread
// only.
class SectionEngineTransitions {
public:
    static inline const QString ALPHA = QStringLiteral("Alpha");
    static inline const QString CROSS_FADE = QStringLiteral("CrossFade");
    static inline const QString MOVE_RIGHT = QStringLiteral("MoveToTheRight");
    static inline const QString MOVE_LEFT = QStringLiteral("MoveToTheLeft");
    static inline const QString MOVE_TOP = QStringLiteral("MoveToTheTop");
    static inline const QString MOVE_BOTTOM = QStringLiteral("MoveToTheBottom");

    // Runs the named transition; `ended` runs when it is over (at once for "",
    // "CrossFade", any unknown name, or a duration of 0 or below).
    static void run(const QString& name, double duration, Sprite* current, Sprite* next, double stageW,
                    double stageH, std::function<void()> ended);

private:
    static void fade(double duration, Sprite* current, Sprite* next, std::function<void()> ended);
    static void slide(double duration, Sprite* current, Sprite* next, double dx, double dy,
                      std::function<void()> ended);
};
