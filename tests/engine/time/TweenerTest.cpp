/*
 * Checks the easing formulas on their own, then runs tweens on a hand-driven clock and compares
 * the animated value and the order of callbacks. In the fixture the driver supplies both the clock
 * and the tweener, the animated object supplies the getter and setter, and each noted callback is
 * stamped with the driver's time. A test registers its tweens first and then advances the driver,
 * so results depend on the amounts advanced and not on real time.
 */
#include "engine/time/Tweener.h"
#include "engine/time/Easing.h"
#include "engine/time/ManualFrameDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A value the tests animate, and the record of callbacks in the order they ran.
struct Animated {
    double value = 0;
    // Getter and setter hold `this`, so the object must stay alive and in place while a tween on
    // it runs.
    TweenProperty to(double target) {
        return TweenProperty{[this] { return value; }, [this](double v) { value = v; }, target};
    }
};

class TweenerTest : public ::testing::Test {
protected:
    Tweener& tweener() { return driver.tweener(); }
    std::function<void()> note(std::string what) {
        // The name is copied now, but the time is read when the callback runs. Rounding to whole
        // milliseconds turns 1.5 s into "done@1500" and hides floating-point noise.
        return [this, what] {
            events.push_back(what + "@" + std::to_string(std::lround(driver.now() * 1000)));
        };
    }

    ManualFrameDriver driver;
    Animated object;
    std::vector<std::string> events;
};
} // namespace

TEST(Easing, FormulasAtTheirKeyPoints) {
    struct Case {
        Easing easing;
        double k, expected;
    };
    // QuadOut is 1 - (1 - k)², so 0.25 gives 1 - 0.5625 = 0.4375. CubicInOut is 4k³ up to the
    // middle and mirrored after it: 0.1 gives 0.004 and 0.9 gives 1 - 0.004 = 0.996.
    const std::vector<Case> cases{
        {Easing::Linear, 0.3, 0.3},         {Easing::QuadOut, 0.5, 0.75},
        {Easing::QuadOut, 0.25, 0.4375},    {Easing::QuadIn, 0.5, 0.25},
        {Easing::CubicInOut, 0.25, 0.0625}, {Easing::CubicInOut, 0.5, 0.5},
        {Easing::CubicInOut, 0.75, 0.9375}, {Easing::CubicInOut, 0.1, 0.004},
        {Easing::CubicInOut, 0.9, 0.996},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.easing, c.k), c.expected, 1e-12) << int(c.easing) << " at " << c.k;
    for (Easing e : {Easing::Linear, Easing::QuadOut, Easing::QuadIn, Easing::CubicInOut}) {
        EXPECT_DOUBLE_EQ(ease(e, 0), 0) << int(e);
        EXPECT_DOUBLE_EQ(ease(e, 1), 1) << int(e);
    }
}

TEST_F(TweenerTest, ValuesFollowTheEasingOnTheClock) {
    object.value = 10;
    tweener().to(&object, 1.0, {object.to(20)}, {.easing = Easing::CubicInOut});
    // The advances add up to 0.25, 0.75 and 1.0 of a one-second tween, which gives 10.625, 19.375
    // and then exactly 20.
    driver.advance(0.25);
    EXPECT_NEAR(object.value, 10 + 10 * 0.0625, 1e-9);
    driver.advance(0.5);
    EXPECT_NEAR(object.value, 10 + 10 * 0.9375, 1e-9);
    driver.advance(0.25);
    EXPECT_DOUBLE_EQ(object.value, 20);
    EXPECT_FALSE(tweener().isTweening(&object));
}

TEST_F(TweenerTest, DefaultEasingIsQuadraticEaseOut) {
    tweener().to(&object, 2.0, {object.to(1)});
    // Halfway through, ease-out gives 0.75, while linear and cubic give 0.5 and ease-in 0.25, so
    // this one value tells the default apart.
    driver.advance(1.0);
    EXPECT_NEAR(object.value, 0.75, 1e-9);
}

TEST_F(TweenerTest, DelayThenStartAndCompleteCallbacks) {
    object.value = 5;
    tweener().to(&object, 0.5, {object.to(0)},
                 {.delay = 1.0, .onStart = note("start"), .onComplete = note("done")});
    driver.advance(0.5);
    object.value = 8; // the start value is read when the delay ends
    // The clock stands exactly at the end of the delay: the start is told, but none of the tween's
    // own time has passed, so the value is still 8.
    driver.advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1000"}));
    EXPECT_DOUBLE_EQ(object.value, 8);
    driver.advance(0.25);
    EXPECT_NEAR(object.value, 8 * (1 - 0.75), 1e-9);
    driver.advance(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1000", "done@1500"}));
    EXPECT_DOUBLE_EQ(object.value, 0);
}

TEST_F(TweenerTest, ANewTweenCancelsPendingAndRunningOnesWithTheirCallbacks) {
    // Without a delay the start callback runs inside this call, so "first start@0" is noted
    // although the next call cancels the tween before the clock moves.
    tweener().to(&object, 1.0, {object.to(100)},
                 {.onStart = note("first start"), .onComplete = note("first done")});
    tweener().to(&object, 1.0, {object.to(50)},
                 {.delay = 2.0, .onStart = note("pending start"), .onComplete = note("pending done")});
    // The second call already cancelled the first; the third cancels the pending one.
    driver.advance(0.5);
    tweener().to(&object, 1.0, {object.to(-1)}, {.easing = Easing::Linear, .onComplete = note("last done")});
    const double from = object.value;
    // This runs to 3.5 s, past the 2.0 s at which the pending tween would have started, so its
    // notes would show up had it survived.
    driver.advance(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"first start@0", "last done@1500"}));
    EXPECT_DOUBLE_EQ(object.value, -1);
    EXPECT_DOUBLE_EQ(from, 0) << "the delayed tween had not moved the value and the first was cancelled";
}

TEST_F(TweenerTest, OtherObjectsAndNonOverwritingTweensRunAlongside) {
    Animated other;
    tweener().to(&object, 1.0, {object.to(1)}, {.onComplete = note("object")});
    tweener().to(&other, 1.0, {other.to(1)}, {.onComplete = note("other")});
    // The setter writes nothing, so this tween cannot disturb the value; had it cancelled the
    // first one, "object@1000" would be missing.
    tweener().to(&object, 2.0, {TweenProperty{[] { return 0.0; }, [](double) {}, 1}},
                 {.onComplete = note("alongside"), .overwrite = false});
    driver.advance(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"object@1000", "other@1000", "alongside@2000"}));
}

TEST_F(TweenerTest, CancelStopsEverythingOnTheTarget) {
    tweener().to(&object, 1.0, {object.to(1)}, {.onComplete = note("done")});
    driver.advance(0.5);
    const double at = object.value;
    tweener().cancel(&object);
    driver.advance(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_DOUBLE_EQ(object.value, at);
}

TEST_F(TweenerTest, CompletionMayStartTheNextTweenOnTheSameTarget) {
    tweener().to(&object, 0.5, {object.to(1)}, {.onComplete = [this] {
        note("in")();
        tweener().to(&object, 0.5, {object.to(0)}, {.onComplete = note("out")});
    }});
    // One advance covers both tweens: the second starts at 0.5 s, inside the first one's
    // completion, and still ends at 1.0 s.
    driver.advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"in@500", "out@1000"}));
    EXPECT_DOUBLE_EQ(object.value, 0);
}
