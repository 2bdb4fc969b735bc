#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {
struct Listener {
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
};

Event<int> sScoreChanged;  // static, so it outlives every subscriber

/// Subscribes itself by the short form and never unsubscribes.
class ScoreLabel : public Component {
public:
    void OnCreate() override { sScoreChanged.Add(this, &ScoreLabel::Show); }
    void Show(int score) { mShown.push_back(score); }
    std::vector<int> mShown;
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

TEST(Events, ADestroyedSubscriberIsNeverCalledAndIsDropped) {
    sScoreChanged.RemoveAll();
    World world;
    auto* kept = world.CreateObject("kept")->AddComponent<ScoreLabel>();
    auto* gone = world.CreateObject("gone")->AddComponent<ScoreLabel>();
    SceneObject* frame = world.CreateObject("frame");
    auto* immediate = frame->AddComponent<ScoreLabel>();
    sScoreChanged.Raise(1);
    EXPECT_EQ(sScoreChanged.ListenerCount(), 3u);

    // One goes at the end of a frame (its memory is freed then), one at once.
    world.Destroy(&gone->object());
    world.RunFrame(1.0 / 60);
    world.DestroyImmediate(immediate);
    EXPECT_EQ(sScoreChanged.ListenerCount(), 1u);
    sScoreChanged.Raise(2);  // under the address sanitizer a call into freed memory would stop here
    EXPECT_EQ(kept->mShown, (std::vector<int>{1, 2}));

    // Removing by (object, method) still works for the live one, and nothing dead is left.
    sScoreChanged.Remove(kept, &ScoreLabel::Show);
    EXPECT_FALSE(sScoreChanged.HasListeners());
    world.Destroy(&kept->object());
    world.RunFrame(1.0 / 60);
    sScoreChanged.Raise(3);
}
