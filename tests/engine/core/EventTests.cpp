#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "support/LogCapture.h"

namespace {
struct Listener {
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
};
}  // namespace

TEST(Events, AddAndRemoveByTokenAndByMethod) {
    Event<int> ev;
    EXPECT_FALSE(ev.HasListeners());
    Listener a, b;
    ev.Add(&a, &Listener::OnValue);
    const EventToken tb = ev.Add(&b, &Listener::OnValue);
    ev.Raise(1);
    ev.Remove(&a, &Listener::OnValue);
    ev.Raise(2);
    ev.Remove(tb);
    ev.Raise(3);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ev.HasListeners());
}

TEST(Events, ChangesWhileRaisingApplyToTheNextRaise) {
    Event<> ev;
    std::vector<char> order;
    EventToken second = 0;
    ev.Add([&] {
        order.push_back('a');
        ev.Remove(second);                      // removed: skipped at once
        ev.Add([&] { order.push_back('n'); });  // added: waits for the next raise
    });
    second = ev.Add([&] { order.push_back('b'); });
    ev.Add([&] { order.push_back('c'); });
    ev.Raise();
    EXPECT_EQ(order, (std::vector<char>{'a', 'c'}));
    order.clear();
    ev.RemoveAll();
    ev.Add([&] { order.push_back('x'); });
    ev.Raise();
    EXPECT_EQ(order, (std::vector<char>{'x'}));
}

TEST(Events, AThrowingHandlerIsLoggedAndTheRestRun) {
    LogCapture capture;
    Event<> ev;
    int after = 0;
    ev.Add([] { throw std::runtime_error("handler failed"); });
    ev.Add([&] { ++after; });
    ev.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains("handler failed"));
}

TEST(Events, StaticEventsOutliveWorlds) {
    static Event<int> sGlobal;
    int seen = 0;
    const EventToken t = sGlobal.Add([&](int v) { seen += v; });
    sGlobal.Raise(5);
    sGlobal.Remove(t);
    sGlobal.Raise(5);
    EXPECT_EQ(seen, 5);
}
