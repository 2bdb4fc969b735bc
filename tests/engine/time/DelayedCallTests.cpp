/*
 * Steps a World through fixed 1/60 s frames and checks when named calls scheduled by a component
 * run, repeat or vanish. Every lambda records into a local log or counter, so the assertions read
 * results after the frames rather than during them. Timing follows the world's scaled clock, and
 * destroying the owning object drops what it still had pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {
constexpr double sFrame = 1.0 / 60;
class Host : public Component {};
}  // namespace

TEST(DelayedCalls, RunWhenDueInOrderAndRepeat) {
    World world;
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> log;
    // B is scheduled first but due later, so the log shows that due time decides the order, not
    // the order of scheduling.
    h->Schedule("B", 0.2f, [&] { log.push_back("B"); });
    h->Schedule("A", 0.1f, [&] { log.push_back("A"); });
    h->ScheduleRepeating("OnTick", 0.0f, 0.25f, [&] { log.push_back("tick"); });
    EXPECT_TRUE(h->IsScheduled("A"));
    EXPECT_FALSE(h->IsScheduled("C"));
    // 31 frames make about 0.517 s, which covers ticks at 0, 0.25 and 0.5 s with a margin for
    // rounding.
    for (int i = 0; i < 31; ++i)
        world.RunFrame(sFrame);  // a little over 0.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "A", "B", "tick", "tick"}));
    EXPECT_FALSE(h->IsScheduled("A")) << "a one-shot is gone once it ran";
    h->Cancel("OnTick");
    EXPECT_FALSE(h->IsScheduled());
    for (int i = 0; i < 60; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(log.size(), 5u);
}

TEST(DelayedCalls, CancelledFromInsideAnotherCallDueTheSameFrame) {
    World world;
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    int ran = 0;
    h->Schedule("First", 0.1f, [&] {
        ++ran;
        h->Cancel("Second");
    });
    // Adding 100 makes an unwanted run easy to tell from First, which adds 1.
    h->Schedule("Second", 0.1f, [&] { ran += 100; });
    for (int i = 0; i < 10; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(ran, 1);
}

TEST(DelayedCalls, ScaledTimeAndOwnerDestruction) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Host* h = o->AddComponent<Host>();
    int ran = 0;
    h->Schedule("Later", 0.1f, [&] { ++ran; });
    world.clock().setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(ran, 0) << "scaled time stands still";
    world.clock().setTimeScale(1);
    h->Schedule("Never", 0.05f, [&] { ran += 100; });
    // Later is still pending here because its clock stood still, so both calls have to go with the
    // owner.
    world.Destroy(o);
    for (int i = 0; i < 30; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(ran, 0) << "destroying the owner cancels its calls";
    EXPECT_EQ(world.delayedCalls().count(), 0u);
}

TEST(DelayedCalls, TimedDestroy) {
    World world;
    Ref<SceneObject> o(world.CreateObject("o"));
    world.Destroy(o.Get(), 0.5f);
    // 29 frames are 0.483 s, just short of the delay; three more reach 0.533 s.
    for (int i = 0; i < 29; ++i)
        world.RunFrame(sFrame);
    EXPECT_TRUE(o);
    for (int i = 0; i < 3; ++i)
        world.RunFrame(sFrame);
    EXPECT_FALSE(o);
}
