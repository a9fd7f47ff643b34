/*
 * Fixes what a signal does when its listeners change it during a dispatch: dispatch again, remove,
 * add, or destroy the signal itself. Code that reacts to signals can rely on these rules.
 */
#include "engine/signal.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(Signal, CallsListenersInSubscriptionOrderWithPayload) {
    Signal<int> signal;
    std::vector<int> seen;
    signal.add([&](int v) { seen.push_back(v * 10 + 1); });
    signal.add([&](int v) { seen.push_back(v * 10 + 2); });
    signal.dispatch(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(Signal, ReentrantDispatchFinishesInnerBeforeOuterContinues) {
    Signal<int> signal;
    std::vector<int> seen;
    signal.add([&](int v) {
        seen.push_back(v);
        if (v == 1)
            signal.dispatch(2);
    });
    signal.add([&](int v) { seen.push_back(100 + v); });
    signal.dispatch(1);
    // The first listener sees 1 and dispatches 2, which both listeners receive (2, 102) before the
    // outer dispatch reaches the second one (101).
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102, 101}));
}

TEST(Signal, ListenerRemovedDuringDispatchIsNotCalledLater) {
    Signal<> signal;
    int secondCalls = 0;
    Signal<>::ListenerId second = 0;
    // The id is captured by reference because it is known only after the second listener has been
    // added below.
    signal.add([&] { signal.remove(second); });
    second = signal.add([&] { ++secondCalls; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(secondCalls, 0);
}

TEST(Signal, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    Signal<> signal;
    int added = 0;
    signal.addOnce([&] { signal.add([&] { ++added; }); });
    signal.dispatch();
    EXPECT_EQ(added, 0);
    signal.dispatch();
    EXPECT_EQ(added, 1);
    // The one-time listener is gone and the one it added remains; had it stayed, the second
    // dispatch would have added another.
    EXPECT_EQ(signal.numListeners(), 1u);
}

// An owner deleted by one of its own signal's listeners (a panel closed by its click):
// the listeners after it belonged to the dead owner and are not called.
TEST(Signal, ASignalDestroyedDuringItsDispatchCallsNoFurtherListener) {
    auto signal = std::make_unique<Signal<>>();
    int later = 0;
    signal->add([&] { signal.reset(); });
    signal->add([&] { ++later; });
    signal->addOnce([&] { ++later; });
    signal->dispatch();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(later, 0);
}
