#pragma once

#include "engine/time/Clock.h"
#include "engine/time/Easing.h"

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

// One animated value: read when the tween starts (after its delay), then written on
// every frame until it reaches `to`.
struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
    double to = 0;
};

struct TweenOptions {
    double delay = 0;
    Easing easing = Easing::QuadOut;
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
    // Starting a tween cancels the tweens pending or running on the same target
    // (and their callbacks); false lets this one run beside them.
    bool overwrite = true;
};

// Value tweens driven by display frames. A target is any address that names the
// animated object (usually the display item itself); the item must cancel its
// tweens when it is destroyed (Sprite does). Main thread only.
class Tweener {
public:
    using TweenId = std::uint64_t;

    explicit Tweener(const Clock& clock) : m_clock(clock) {}

    TweenId to(const void* target, double duration, std::vector<TweenProperty> properties,
               TweenOptions options = {});
    void cancel(const void* target);
    void cancelTween(TweenId id);
    bool isTweening(const void* target) const;

    // Advances every tween to the clock's time; completions run after all values are set.
    void update();

private:
    struct Tween {
        TweenId id;
        const void* target;
        double startTime;
        double duration;
        std::vector<TweenProperty> properties;
        std::vector<double> from;
        TweenOptions options;
        bool started = false;
    };
    void begin(Tween& tween);

    const Clock& m_clock;
    std::list<Tween> m_tweens;
    TweenId m_lastId = 0;
};
