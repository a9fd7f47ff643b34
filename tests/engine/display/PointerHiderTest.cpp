/*
 * Plays tables of timed steps against a pointer hider, on a clock that the test moves itself. Each
 * table gets a fresh stage and hider, and after every step the hider's answer and the stage's own
 * state must agree with the table. Stopping the hider at the end has to leave the pointer shown,
 * even when the last step left it hidden.
 */
#include "engine/display/PointerHider.h"
#include "TestStage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// What happens at a time of the clock, and whether the pointer shows just after it.
struct Step {
    double at;
    enum { Move, Allow, Forbid, Hide, Nothing } what;
    bool shown;
};

void run(const std::vector<Step>& steps) {
    TestStage test;
    PointerHider pointer;
    pointer.start(&test.stage);
    double now = 0;
    for (const Step& step : steps) {
        // The clock moves before the step acts, so a hiding that falls due in between comes first.
        // Times count from the start and must not go back: 1.9 then 2.05 advances by 0.15.
        test.advance(step.at - now);
        now = step.at;
        switch (step.what) {
        case Step::Move:
            test.stage.notifyPointerMove({10, 10});
            break;
        case Step::Allow:
            pointer.setAllowed(true);
            break;
        case Step::Forbid:
            pointer.setAllowed(false);
            break;
        case Step::Hide:
            pointer.hide();
            break;
        case Step::Nothing:
            break;
        }
        EXPECT_EQ(pointer.visible(), step.shown) << "at " << step.at;
        EXPECT_EQ(test.stage.pointerHidden(), !step.shown) << "at " << step.at;
    }
    pointer.stop();
    EXPECT_FALSE(test.stage.pointerHidden()) << "stopped, the pointer shows";
}
} // namespace

TEST(PointerHiderTest, ThePointerHidesTwoSecondsAfterItsLastMoveWhileAllowed) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Checks stand on either side of the two seconds: a move at 3 puts the hiding at 5, looked for
    // at 4.9 and 5.05. Asking to hide while forbidden changes nothing.
    const std::vector<Case> cases = {
        {"from the start", {{1.9, Step::Nothing, true}, {2.05, Step::Nothing, false}}},
        {"a move shows it and puts the hiding off",
         {{2.05, Step::Nothing, false},
          {3, Step::Move, true},
          {4.9, Step::Nothing, true},
          {5.05, Step::Nothing, false}}},
        {"not allowed, it stays shown",
         {{1, Step::Forbid, true},
          {5, Step::Nothing, true},
          {5.1, Step::Hide, true},
          {6, Step::Move, true},
          {9, Step::Nothing, true}}},
        {"allowed again, it hides two seconds later",
         {{1, Step::Forbid, true},
          {4, Step::Allow, true},
          {5.9, Step::Nothing, true},
          {6.05, Step::Nothing, false}}},
        {"hidden at once when asked", {{0.5, Step::Hide, false}, {0.6, Step::Move, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.steps);
    }
}
