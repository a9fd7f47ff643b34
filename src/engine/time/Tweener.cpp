/*
 * Moves values from where they stand to an end value, one step per update(). to() puts a tween in
 * the list, and begin() reads its start values: at once when there is no delay, otherwise in the
 * first update() that reaches its start time. update() writes the eased values of the tweens that
 * are due, and only then removes the finished ones and calls their onComplete.
 */
#include "engine/time/Tweener.h"

#include <algorithm>

namespace {
// Slack in seconds for rounding: without it, a tween whose time falls short by a rounding error
// would start or end a frame late.
constexpr double DUE_TOLERANCE = 1e-9;
}

Tweener::TweenId Tweener::to(const void* target, double duration, std::vector<TweenProperty> properties,
                             TweenOptions options) {
    // Done before the new tween joins the list, or it would be removed with the others.
    if (options.overwrite)
        cancel(target);
    const TweenId id = ++m_lastId;
    m_tweens.push_back(Tween{id,
                             target,
                             m_clock.now() + std::max(0.0, options.delay),
                             std::max(0.0, duration),
                             std::move(properties),
                             {},
                             std::move(options)});
    // A tween without delay takes its start values now, so that a value set right
    // after this call does not become the starting point.
    Tween& tween = m_tweens.back();
    if (tween.options.delay <= 0)
        begin(tween);
    return id;
}

void Tweener::begin(Tween& tween) {
    tween.started = true;
    tween.from.clear();
    for (const auto& property : tween.properties)
        tween.from.push_back(property.get());
    if (tween.options.onStart) {
        // A copy, because the callback may cancel this tween and so destroy the function being
        // run.
        auto onStart = tween.options.onStart;
        onStart();
    }
}

void Tweener::cancel(const void* target) {
    m_tweens.remove_if([target](const Tween& tween) { return tween.target == target; });
}

void Tweener::cancelTween(TweenId id) {
    m_tweens.remove_if([id](const Tween& tween) { return tween.id == id; });
}

bool Tweener::isTweening(const void* target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [target](const Tween& t) { return t.target == target; });
}

void Tweener::update() {
    const double now = m_clock.now();
    std::vector<TweenId> finished;
    // Ids, not iterators: callbacks may start or cancel tweens while we walk.
    std::vector<TweenId> ids;
    for (const auto& tween : m_tweens)
        ids.push_back(tween.id);
    for (TweenId id : ids) {
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == m_tweens.end() || now + DUE_TOLERANCE < it->startTime)
            continue;
        if (!it->started) {
            begin(*it);
            // Looked up again, since onStart may have cancelled the tween.
            it = std::find_if(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; });
            if (it == m_tweens.end())
                continue;
        }
        const double elapsed = now - it->startTime;
        const bool done = it->duration <= 0 || elapsed + DUE_TOLERANCE >= it->duration;
        // A finished tween takes 1 however late the frame is, which also keeps a duration of 0 out
        // of the division. From 10 to 30, a k of 0.25 sets 15.
        const double k = done ? 1.0 : ease(it->options.easing, elapsed / it->duration);
        for (std::size_t i = 0; i < it->properties.size(); ++i)
            it->properties[i].set(it->from[i] + (it->properties[i].to - it->from[i]) * k);
        if (done)
            finished.push_back(id);
    }
    for (TweenId id : finished) {
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == m_tweens.end())
            continue;
        // Taken out before erase() destroys it and called after, so the callback finds this tween
        // gone and may start another.
        auto onComplete = std::move(it->options.onComplete);
        m_tweens.erase(it);
        if (onComplete)
            onComplete();
    }
}
