/*
 * Moves the display from the current section container to the incoming one. run() picks a fade, a
 * slide or an immediate switch by name and duration; the first two hand their property changes to
 * tweens and return while these still run. No container is deleted here: that is left to the ended
 * callback.
 */
#include "core/SectionEngineTransitions.h"

#include "engine/display/OpacityTween.h"
#include "engine/display/Sprite.h"
#include "engine/time/FrameDriver.h"

namespace {
TweenProperty xOf(Sprite* sprite, double to) {
    return {[sprite] { return sprite->x(); }, [sprite](double v) { sprite->setX(v); }, to};
}
TweenProperty yOf(Sprite* sprite, double to) {
    return {[sprite] { return sprite->y(); }, [sprite](double v) { sprite->setY(v); }, to};
}
} // namespace

void SectionEngineTransitions::run(const QString& name, double duration, Sprite* current, Sprite* next,
                                   double stageW, double stageH, std::function<void()> ended) {
    // A zero or negative duration cannot be animated; it switches like an unknown name.
    const bool animated = duration > 0;
    if (animated && name == ALPHA)
        return fade(duration, current, next, std::move(ended));
    // The offsets give the direction of travel: right and down are positive, left and up negative.
    if (animated && name == MOVE_RIGHT)
        return slide(duration, current, next, stageW, 0, std::move(ended));
    if (animated && name == MOVE_LEFT)
        return slide(duration, current, next, -stageW, 0, std::move(ended));
    if (animated && name == MOVE_TOP)
        return slide(duration, current, next, 0, -stageH, std::move(ended));
    if (animated && name == MOVE_BOTTOM)
        return slide(duration, current, next, 0, stageH, std::move(ended));
    next->setOpacity(1);
    if (current)
        current->setVisible(false);
    // Called before run() returns, so the caller must have its state ready beforehand.
    ended();
}

void SectionEngineTransitions::fade(double duration, Sprite* current, Sprite* next,
                                    std::function<void()> ended) {
    // The container's own opacity is the target: one at 0.8 fades from 0 to 0.8, not to 1.
    const double nextOpacity = next->opacity();
    next->setOpacity(0);
    if (current)
        fadeOpacity(current, 0, duration, {.easing = Easing::CubicInOut});
    fadeOpacity(next, nextOpacity, duration, {.easing = Easing::CubicInOut, .onComplete = std::move(ended)});
}

// The incoming container enters from the side opposite to (dx, dy) while the current
// one leaves by (dx, dy); the change ends with the current one's move.
void SectionEngineTransitions::slide(double duration, Sprite* current, Sprite* next, double dx, double dy,
                                     std::function<void()> ended) {
    Tweener& tweener = FrameDriver::current().tweener();
    const QPointF home = next->pos();
    // With dx 1000 and both containers at 0, the incoming one starts at -1000 and moves to 0 while
    // the current one goes to 1000.
    next->setPos(home.x() - dx, home.y() - dy);
    // Only one tween carries the callback, or the change would end twice; without a current
    // container the incoming one takes it.
    std::function<void()> nextEnded = current ? nullptr : ended;
    tweener.to(next, duration, {xOf(next, home.x()), yOf(next, home.y())},
               {.easing = Easing::CubicInOut, .onComplete = std::move(nextEnded)});
    if (current)
        tweener.to(current, duration, {xOf(current, current->x() + dx), yOf(current, current->y() + dy)},
                   {.easing = Easing::CubicInOut, .onComplete = std::move(ended)});
}
