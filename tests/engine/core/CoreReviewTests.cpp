#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// Runs whatever the test hands it from its destruction callbacks.
class Hooked : public Component {
public:
    std::function<void(Hooked&)> onDisable;
    std::function<void(Hooked&)> onDestroy;
    int destroyCalls = 0;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroyCalls;
        if (onDestroy) onDestroy(*this);
    }
};

class Idle : public Component {};
}  // namespace

// Callbacks run while an object is torn down may add components to it; the
// component list must not be walked by iterators that the addition invalidates.
TEST(CoreReview, DisableThatAddsComponentsDuringDestroyIsSafe) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* h = o->AddComponent<Hooked>();
    h->onDisable = [](Hooked& self) {
        for (int i = 0; i < 8; ++i)
            self.object().AddComponent<Idle>();
    };
    const Ref<SceneObject> ref(o);
    world.DestroyImmediate(o);
    EXPECT_FALSE(ref);
    world.RunFrame(1.0 / 60);
}

// A parent's OnDestroy that rescues its child (detaching it, as an effect that
// should finish playing does) must not leave a freed object in the scene's roots.
TEST(CoreReview, ChildDetachedDuringParentDestroyLeavesNoDanglingRoot) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* child = world.CreateObject("child", &parent->transform());
    auto* h = parent->AddComponent<Hooked>();
    const Ref<SceneObject> childRef(child);
    h->onDestroy = [childRef](Hooked&) {
        if (SceneObject* c = childRef.Get()) c->transform().SetParent(nullptr);
    };
    world.Destroy(parent);
    world.RunFrame(1.0 / 60);
    for (const SceneObject* root : world.activeScene().roots())
        EXPECT_TRUE(root->IsAlive());
    // It had its OnDestroy with the rest of the subtree, so it goes too.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("child"), nullptr);
    world.RunFrame(1.0 / 60);
}

// An object moved under a dying object from its OnDestroy goes down with it
// instead of keeping a parent whose memory is about to be freed.
TEST(CoreReview, ChildAttachedDuringParentDestroyIsDestroyedToo) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* stray = world.CreateObject("stray");
    auto* h = parent->AddComponent<Hooked>();
    const Ref<SceneObject> strayRef(stray);
    h->onDestroy = [strayRef](Hooked& self) {
        if (SceneObject* s = strayRef.Get()) s->transform().SetParent(&self.transform());
    };
    world.Destroy(parent);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(strayRef);
    for (const SceneObject* root : world.activeScene().roots())
        EXPECT_TRUE(root->IsAlive());
    world.RunFrame(1.0 / 60);
}

// OnDestroy that destroys its own object at once must not see OnDestroy twice.
TEST(CoreReview, DestroyImmediateFromOnDestroyDeliversOnDestroyOnce) {
    struct Case {
        const char* why;
        bool destroyComponentFirst;
    };
    const Case cases[] = {{"object torn down", false}, {"component torn down", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        SceneObject* o = world.CreateObject("o");
        auto* h = o->AddComponent<Hooked>();
        auto* other = o->AddComponent<Hooked>();
        h->onDestroy = [](Hooked& self) { self.world().DestroyImmediate(&self.object()); };
        int otherCalls = 0;
        other->onDestroy = [&otherCalls](Hooked& self) { otherCalls = self.destroyCalls; };
        if (c.destroyComponentFirst)
            world.DestroyImmediate(h);
        else
            world.DestroyImmediate(o);
        EXPECT_LE(otherCalls, 1);
        // h's memory waits for the end of the frame, so its count is still readable.
        EXPECT_EQ(h->destroyCalls, 1);
        world.RunFrame(1.0 / 60);
    }
}

// Once RemoveSink returns, the sink is never called again, even by a message another
// thread was writing at that moment: a capture may be destroyed right after removing itself.
TEST(CoreReview, RemovedSinkIsNotCalledByAMessageAlreadyUnderWay) {
    std::atomic<bool> inGate{false};
    std::atomic<bool> removed{false};
    std::atomic<int> callsAfterRemoval{0};
    const int gate = Log::AddSink([&](LogLevel, const std::string& text) {
        if (text != "[Review] from the worker") return;
        inGate = true;
        // Bounded wait: a log that holds RemoveSink back until its sinks are done must not hang here.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!removed && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    });
    const int watched = Log::AddSink([&](LogLevel, const std::string& text) {
        if (text == "[Review] from the worker" && removed) ++callsAfterRemoval;
    });
    std::thread worker([] { Log::Debug("[Review] from the worker"); });
    while (!inGate)
        std::this_thread::yield();
    Log::RemoveSink(watched);
    removed = true;
    worker.join();
    Log::RemoveSink(gate);
    EXPECT_EQ(callsAfterRemoval, 0);
}
